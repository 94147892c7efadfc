#pragma once

#include "ui/UserMessages.h"

#include <QStringList>

#include <functional>

namespace kelvane::test {

// The program's message boxes, written down instead of shown; a question gets the answer set here.
class RecordedMessages : public ui::UserMessages
{
public:
    QStringList errors;
    QStringList warnings;
    QStringList shown;
    QStringList questions;      // OK and Cancel
    QStringList yesNoQuestions; // Yes and No
    bool answer = true;
    QStringList unsavedEditsQuestions;
    ui::UnsavedEditsAnswer unsavedEditsAnswer = ui::UnsavedEditsAnswer::Discard; // as when nobody asked
    QStringList yesNoCancelQuestions;
    ui::YesNoCancelAnswer yesNoCancelAnswer = ui::YesNoCancelAnswer::Cancel;

    // Runs while an error box would be open, as an event that comes in the meantime does.
    std::function<void()> whileErrorShows;

    void ShowError(QWidget*, const QString& text) override
    {
        errors << text;
        if (whileErrorShows) {
            whileErrorShows();
        }
    }
    void ShowWarning(QWidget*, const QString& text) override { warnings << text; }
    void ShowMessage(QWidget*, const QString& text) override { shown << text; }
    bool Confirm(QWidget*, const QString& title, const QString& text) override
    {
        questions << title + u'|' + text;
        return answer;
    }
    bool AskYesNo(QWidget*, const QString& title, const QString& text) override
    {
        yesNoQuestions << title + u'|' + text;
        return answer;
    }
    ui::UnsavedEditsAnswer AskAboutUnsavedEdits(QWidget*, const QString& text) override
    {
        unsavedEditsQuestions << text;
        return unsavedEditsAnswer;
    }
    ui::YesNoCancelAnswer AskYesNoCancel(QWidget*, const QString& text) override
    {
        yesNoCancelQuestions << text;
        return yesNoCancelAnswer;
    }
};

} // namespace kelvane::test
