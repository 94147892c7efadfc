/*
 * Opens the platform's own file dialogs with no caption and no starting folder, offering only the
 * caller's filter.
 */
#include "ui/FileDialogs.h"

#include <QFileDialog>

namespace kelvane::ui {

QString SystemFileDialogs::OpenFileName(QWidget* parent, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString SystemFileDialogs::SaveFileName(QWidget* parent, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}

} // namespace kelvane::ui
