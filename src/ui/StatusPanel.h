#pragma once

#include "common/MessagePriority.h"
#include "common/StatusBarText.h"
#include "library/ActiveScreensaver.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <string_view>

namespace kelvane::ui {

// One panel of the status bar. It keeps its whole text and shows it as its tooltip; when the text does
// not fit, the part its cut names gives way first ("…" in its middle), and only then the text's end.
class StatusPanel final : public QLabel
{
    Q_OBJECT

public:
    // Where a text gives way; a panel without one cuts its texts at their end.
    using TextCut = std::function<PanelTextParts(std::string_view)>;

    // The samples are texts of the shape the panel shows: room for the widest keeps the panel still
    // while its text changes.
    StatusPanel(const QStringList& widthSamples, TextCut cut, QWidget* parent);

    void Show(const QString& text);
    // The width its whole text needs.
    int NeededWidth() const;
    // The width its text or its widest sample needs.
    int SteadyWidth() const;
    // The width its text needs once the part that gives way first has given way.
    int ReadableWidth() const;
    // The text as drawn in the panel's present width.
    QString FittedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Padding() const;
    QRect TextArea() const;
    PanelTextParts Parts() const;

    QStringList m_widthSamples;
    TextCut m_cut;
};

// The status bar's three panels side by side, sharing the bar's width; see ShareStatusBar. The message
// panel follows the active screensaver itself: it shows "Active: " and the path after every read of the
// setting, and what an action on it could not do. The panels must go before the active screensaver does.
class StatusPanels final : public QWidget, public ActiveScreensaverListener
{
    Q_OBJECT

public:
    enum Panel
    {
        Rotation,
        Scheduling,
        Message
    };

    StatusPanels(const QStringList& rotationSamples, ActiveScreensaverControl& active, QWidget* parent);
    ~StatusPanels() override;

    // The rotation and scheduling panels.
    void Show(Panel panel, const QString& text);
    // The message panel, by the priority of its messages; a key or a click anywhere in the program counts
    // as the user acting.
    void ShowMessage(const QString& text, MessageWeight weight);
    void WithdrawMessage(const QString& text);
    const StatusPanel* At(Panel panel) const { return m_panels[panel]; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text is also the tooltip of the bar the panels stand in, which shows it beside the panels.
    void ActiveScreensaverChanged(const std::string& activeText) override;
    void ActiveScreensaverProblem(const std::string& message) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowChosenMessage();
    void ShareWidth();

    ActiveScreensaverControl& m_active;
    std::array<StatusPanel*, 3> m_panels{};
    MessagePriority m_messages;
};

} // namespace kelvane::ui
