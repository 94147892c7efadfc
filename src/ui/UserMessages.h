#pragma once

#include <QString>

class QWidget;

namespace kelvane::ui {

// The answers to a question about edits not saved yet.
enum class UnsavedEditsAnswer
{
    Save,
    Discard,
    Cancel, // nothing changes: the user goes on editing
};

// The answers to a question with Yes, No and Cancel.
enum class YesNoCancelAnswer
{
    Yes,
    No,
    Cancel, // nothing is done
};

// The modal message boxes of the program, behind an interface so that window tests can record them
// instead of blocking on them.
class UserMessages
{
public:
    virtual ~UserMessages() = default;
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // A warning with one OK button: something to know, nothing that failed.
    virtual void ShowWarning(QWidget* parent, const QString& text) = 0;
    // A plain message under the program's title, with one OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // A question with OK and Cancel, about an action to go ahead with; true for OK.
    virtual bool Confirm(QWidget* parent, const QString& title, const QString& text) = 0;
    // A question answered with Yes or No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // A question with Save, Discard and Cancel, about edits that would otherwise be lost.
    virtual UnsavedEditsAnswer AskAboutUnsavedEdits(QWidget* parent, const QString& text) = 0;
    // A question under the program's title with Yes, No and Cancel.
    virtual YesNoCancelAnswer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
};

class MessageBoxMessages final : public UserMessages
{
public:
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowWarning(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& title, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override;
    UnsavedEditsAnswer AskAboutUnsavedEdits(QWidget* parent, const QString& text) override;
    YesNoCancelAnswer AskYesNoCancel(QWidget* parent, const QString& text) override;
};

} // namespace kelvane::ui
