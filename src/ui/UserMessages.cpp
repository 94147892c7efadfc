#include "ui/UserMessages.h"

#include "common/AppIdentity.h"
#include "ui/StartupErrors.h"

#include <QMessageBox>

#include <cstdio>

namespace kelvane::ui {

void MessageBoxMessages::ShowError(QWidget* parent, const QString& text)
{
    // Without a screen to show it on, a modal box would wait forever for a click nobody can make.
    if (!DisplayIsAvailable()) {
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle, text.toUtf8().constData());
        return;
    }
    QMessageBox::critical(parent, QString::fromUtf8(ApplicationTitle), text);
}

void MessageBoxMessages::ShowWarning(QWidget* parent, const QString& text)
{
    if (!DisplayIsAvailable()) {
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle, text.toUtf8().constData());
        return;
    }
    QMessageBox::warning(parent, QString::fromUtf8(ApplicationTitle), text);
}

void MessageBoxMessages::ShowMessage(QWidget* parent, const QString& text)
{
    if (!DisplayIsAvailable()) {
        std::fprintf(stdout, "%s: %s\n", ApplicationTitle, text.toUtf8().constData());
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ApplicationTitle), text, QMessageBox::Ok, parent);
    box.exec();
}

bool MessageBoxMessages::Confirm(QWidget* parent, const QString& title, const QString& text)
{
    if (!DisplayIsAvailable()) {
        return false; // nobody could answer, so nothing is done
    }
    return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

bool MessageBoxMessages::AskYesNo(QWidget* parent, const QString& title, const QString& text)
{
    if (!DisplayIsAvailable()) {
        return false; // nobody could answer, so nothing is done
    }
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

UnsavedEditsAnswer MessageBoxMessages::AskAboutUnsavedEdits(QWidget* parent, const QString& text)
{
    if (!DisplayIsAvailable()) {
        return UnsavedEditsAnswer::Cancel; // nobody could answer, so nothing is done
    }
    switch (QMessageBox::question(parent, QString::fromUtf8(ApplicationTitle), text,
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save:
        return UnsavedEditsAnswer::Save;
    case QMessageBox::Discard:
        return UnsavedEditsAnswer::Discard;
    default:
        return UnsavedEditsAnswer::Cancel; // Cancel, Esc or the box closed
    }
}

YesNoCancelAnswer MessageBoxMessages::AskYesNoCancel(QWidget* parent, const QString& text)
{
    if (!DisplayIsAvailable()) {
        return YesNoCancelAnswer::Cancel; // nobody could answer, so nothing is done
    }
    switch (QMessageBox::question(parent, QString::fromUtf8(ApplicationTitle), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return YesNoCancelAnswer::Yes;
    case QMessageBox::No:
        return YesNoCancelAnswer::No;
    default:
        return YesNoCancelAnswer::Cancel; // Cancel, Esc or the box closed
    }
}

} // namespace kelvane::ui
