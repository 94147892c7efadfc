/*
 * Draws the three status-bar panels and shares the bar's width between them. Each StatusPanel
 * keeps its whole text and reports three widths: whole, cut and steady. ShareWidth hands these to
 * ShareStatusBar, then places the panels side by side, and each panel paints what its cut leaves.
 * The message panel's text is chosen by a MessagePriority, fed by the active screensaver's notices
 * and told of every key press or click in the application through an event filter.
 */
#include "ui/StatusPanel.h"

#include "common/StatusBarWidths.h"
#include "platform/qt/QtText.h"
#include "scheduler/NextEvent.h"
#include "ui/ShownText.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace kelvane::ui {
namespace {

const QString Ellipsis(QChar(0x2026));

// A message gives way in its middle: the start says what it is about, the end names the file.
PanelTextParts MessageCut(std::string_view text)
{
    // All of the text is the middle, so a message shrinks with an ellipsis in its middle and has
    // no fixed head or tail.
    return {{}, std::string(text), {}};
}

bool IsUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

} // namespace

StatusPanel::StatusPanel(const QStringList& widthSamples, TextCut cut, QWidget* parent)
    : QLabel(parent), m_widthSamples(widthSamples), m_cut(std::move(cut))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // With a minimum of zero, the label's own text does not hold the panel open; ShareWidth
    // decides its width.
    setMinimumWidth(0);
}

void StatusPanel::Show(const QString& text)
{
    if (text == this->text()) {
        return; // the tick rewrites panels 0 and 1 twice a second, mostly unchanged
    }
    setText(text);
    setToolTip(text);
}

int StatusPanel::Padding() const
{
    const QMargins margins = contentsMargins();
    // One pixel more than measured: a text cut at exactly its own width may still be elided.
    return margins.left() + margins.right() + 2 * margin() + 2 * std::max(indent(), 0) + 1;
}

QRect StatusPanel::TextArea() const
{
    const int side = margin() + std::max(indent(), 0);
    return contentsRect().adjusted(side, margin(), -side, -margin());
}

PanelTextParts StatusPanel::Parts() const
{
    const std::string whole = text().toStdString();
    // Without a cut, the whole text is the head, so nothing gives way in the middle and FittedText
    // cuts at the end.
    return m_cut ? m_cut(whole) : PanelTextParts{whole, {}, {}};
}

int StatusPanel::NeededWidth() const
{
    return fontMetrics().horizontalAdvance(text()) + Padding();
}

int StatusPanel::SteadyWidth() const
{
    int widest = NeededWidth();
    for (const QString& sample : m_widthSamples) {
        widest = std::max(widest, fontMetrics().horizontalAdvance(sample) + Padding());
    }
    return widest;
}

int StatusPanel::ReadableWidth() const
{
    const PanelTextParts parts = Parts();
    if (parts.Middle.empty()) {
        return NeededWidth();
    }
    const int shortened =
        fontMetrics().horizontalAdvance(platform::FromUtf8(parts.Head) + Ellipsis + platform::FromUtf8(parts.Tail));
    // Never more than the whole text needs, since a short text is narrower whole than with an
    // ellipsis.
    return std::min(NeededWidth(), shortened + Padding());
}

QString StatusPanel::FittedText() const
{
    const QFontMetrics metrics = fontMetrics();
    const int room = TextArea().width();
    if (metrics.horizontalAdvance(text()) <= room) {
        return text();
    }
    const PanelTextParts parts = Parts();
    const QString head = platform::FromUtf8(parts.Head);
    const QString tail = platform::FromUtf8(parts.Tail);
    // For example, 100 pixels of room with a 30-pixel head and a 40-pixel tail leaves 30 for the
    // middle.
    const int middleRoom = room - metrics.horizontalAdvance(head) - metrics.horizontalAdvance(tail);
    if (!parts.Middle.empty() && middleRoom >= metrics.horizontalAdvance(Ellipsis)) {
        return head + metrics.elidedText(platform::FromUtf8(parts.Middle), Qt::ElideMiddle, middleRoom) + tail;
    }
    // With too little room even for the ellipsis, the head, ellipsis and tail, or the whole text,
    // are cut at their end instead.
    return metrics.elidedText(parts.Middle.empty() ? text() : head + Ellipsis + tail, Qt::ElideRight, room);
}

void StatusPanel::paintEvent(QPaintEvent* event)
{
    // QFrame's paint draws only the frame and skips QLabel's own text, which is drawn here,
    // fitted, instead.
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, TextArea(), static_cast<int>(alignment()), palette(), isEnabled(), FittedText(),
                          foregroundRole());
}

StatusPanels::StatusPanels(const QStringList& rotationSamples, ActiveScreensaverControl& active, QWidget* parent)
    : QWidget(parent), m_active(active)
{
    m_panels[Rotation] = new StatusPanel(rotationSamples, {}, this);
    m_panels[Scheduling] = new StatusPanel({}, NextEventTextParts, this);
    m_panels[Message] = new StatusPanel({}, MessageCut, this);
    // Horizontally ignored: the panels take whatever width the bar gives them.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_active.AddListener(this);
    // An application-wide filter, so input to any window counts as the user acting; the destructor
    // removes it, and the listener, again.
    qApp->installEventFilter(this);
}

StatusPanels::~StatusPanels()
{
    qApp->removeEventFilter(this);
    m_active.RemoveListener(this);
}

void StatusPanels::ActiveScreensaverChanged(const std::string& activeText)
{
    const QString shown = QString::fromStdString("Active: " + activeText);
    ShowMessage(shown, MessageWeight::Routine);
    if (parentWidget()) {
        parentWidget()->setToolTip(ShownText(shown));
    }
}

void StatusPanels::ActiveScreensaverProblem(const std::string& message)
{
    ShowMessage(QString::fromStdString(message), MessageWeight::Warning);
}

void StatusPanels::Show(Panel panel, const QString& text)
{
    if (text == m_panels[panel]->text()) {
        return;
    }
    m_panels[panel]->Show(ShownText(text));
    ShareWidth();
}

void StatusPanels::ShowMessage(const QString& text, MessageWeight weight)
{
    // The panel is rewritten only when Offer reports a change to what is shown.
    if (m_messages.Offer(text.toStdString(), weight)) {
        ShowChosenMessage();
    }
}

void StatusPanels::WithdrawMessage(const QString& text)
{
    if (m_messages.Withdraw(text.toStdString())) {
        ShowChosenMessage();
    }
}

void StatusPanels::ShowChosenMessage()
{
    m_panels[Message]->Show(ShownText(m_messages.Shown()));
    ShareWidth(); // the weight shares the bar too, also under the same text
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event)
{
    if (IsUserInput(event)) {
        m_messages.UserActed();
    }
    // The event is passed on to the base filter, not consumed, so it still reaches its target.
    return QWidget::eventFilter(watched, event);
}

QSize StatusPanels::sizeHint() const
{
    // No width of its own: the bar gives the width, and the message panel gives the height.
    return {0, m_panels[Message]->sizeHint().height()};
}

QSize StatusPanels::minimumSizeHint() const
{
    return sizeHint();
}

void StatusPanels::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ShareWidth();
}

void StatusPanels::ShareWidth()
{
    const int gap = 2;
    const auto room = [this](Panel panel) {
        const StatusPanel* shown = m_panels[panel];
        return PanelRoom{shown->NeededWidth(), shown->ReadableWidth(), shown->SteadyWidth()};
    };
    // Whole, when it is to be read where it stands.
    const int message = m_panels[Message]->NeededWidth();
    // Two gaps separate the three panels. The message panel gives its whole width as all three of
    // its room values, so it is never measured as cut.
    const StatusBarWidths widths = ShareStatusBar(width() - 2 * gap, room(Rotation), room(Scheduling),
                                                  {message, message, message}, m_messages.ShownWeight());
    int x = 0;
    for (const auto& [panel, w] : {std::pair{Rotation, widths.Rotation}, std::pair{Scheduling, widths.Scheduling},
                                   std::pair{Message, widths.Message}}) {
        m_panels[panel]->setGeometry(x, 0, w, height());
        x += w + gap;
    }
}

} // namespace kelvane::ui
