#pragma once

#include <QString>

class QWidget;

namespace kelvane::ui {

// The file dialogs of the program, behind an interface so that window tests can name the files instead
// of blocking on a dialog.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // The file chosen, with the filter's patterns offered ("Text file (*.txt)"); empty when the user
    // cancels. Saving over a file that exists is confirmed first.
    virtual QString OpenFileName(QWidget* parent, const QString& filter) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& filter) = 0;
};

class SystemFileDialogs final : public FileDialogs
{
public:
    QString OpenFileName(QWidget* parent, const QString& filter) override;
    QString SaveFileName(QWidget* parent, const QString& filter) override;
};

} // namespace kelvane::ui
