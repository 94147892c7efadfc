// Renders the main window once in every visual style and puts the pictures together into one gallery,
// so that all the looks can be compared at a glance:
//
//   kelvane_style_gallery GALLERY.png [FOLDER]
//
// With a FOLDER, each style is also saved there at full size as "<style name>.png". Runs without a
// display (the offscreen platform is chosen unless QT_QPA_PLATFORM says otherwise) and touches no file
// of the user: the window works on a temporary data folder and inert platform operations.
#include "common/StyleCatalog.h"
#include "common/SystemClock.h"
#include "platform/AutostartEntry.h"
#include "platform/DebugOutput.h"
#include "platform/ProcessesAndInput.h"
#include "platform/ScreensaverSetting.h"
#include "platform/Shell.h"
#include "platform/linux/LinuxRegionalSettings.h"
#include "platform/qt/QtIconProvider.h"
#include "platform/qt/QtTimeZone.h"
#include "program/ProgramData.h"
#include "ui/UserMessages.h"
#include "ui/VisualStyles.h"
#include "ui/frmMain_unit.h"
#include "ui/screensavers/ScreensaversTab.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeView>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace kelvane;

// Six pictures per gallery row, each shrunk to half size, with a 28-pixel caption strip above it
// and a 12-pixel margin around and between cells.
constexpr int Columns = 6;
constexpr double CellScale = 0.5;
constexpr int CaptionHeight = 28;
constexpr int Gap = 12;

// Six entries, matching Columns, which become the rows of the screensaver list and the paths the
// inert platform answers with.
const char* const ShowcasePaths[] = {
    "/opt/screensavers/Aurora.scr",  "/opt/screensavers/Bubbles.scr",   "/opt/screensavers/Mystify.scr",
    "/opt/screensavers/Ribbons.scr", "/opt/screensavers/Starfield.scr", "/opt/screensavers/Text3D.scr",
};

// Every platform operation does nothing: the gallery only looks.
class InertPlatform final : public platform::ScreensaverSetting,
                            public platform::AutostartEntry,
                            public platform::Shell,
                            public platform::ProcessesAndInput,
                            public platform::DebugOutput
{
public:
    // The third showcase entry is reported as the active screensaver, so that entry is the one the
    // window shows as current.
    std::string ReadActiveScreensaverPath() override { return ShowcasePaths[2]; }
    Status WriteActiveScreensaverPath(const std::string&) override { return Status::Ok(); }
    Status ClearActiveScreensaverPath() override { return Status::Ok(); }
    std::string WindowsFolder() override { return "/opt/windows"; }
    Status EnableAutostart(const std::string&) override { return Status::Ok(); }
    Status DisableAutostart() override { return Status::Ok(); }
    std::optional<std::string> ReadAutostart() override { return std::nullopt; }
    // Reporting every file as present lets the list show the showcase paths as ordinary entries
    // even though none of them exists.
    bool ScreensaverFileExists(const std::string&) override { return true; }
    void RunScreensaverFile(const std::string&) override {}
    void ConfigureScreensaverFile(const std::string&) override {}
    void OpenScreensaverControlPanel() override {}
    void ShowFileProperties(const std::string&) override {}
    void ShowFileInFolder(const std::string&) override {}
    void CopyPathToClipboard(const std::string&) override {}
    // No process is ever found, so the window sees no screensaver running.
    std::optional<int64_t> FindProcessByExeName(const std::string&) override { return std::nullopt; }
    void SendScreensaverExitInput() override {}
    void Write(std::string_view) override {}
};

// Sends every message to standard error instead of a dialog, so an offscreen run never blocks
// waiting for a click.
class PrintedMessages final : public ui::UserMessages
{
public:
    void ShowError(QWidget*, const QString& text) override
    {
        std::fprintf(stderr, "kelvane_style_gallery: %s\n", text.toUtf8().constData());
    }
    void ShowWarning(QWidget* parent, const QString& text) override { ShowError(parent, text); }
    void ShowMessage(QWidget* parent, const QString& text) override { ShowError(parent, text); }
    // Every question gets the answer that does nothing: false for confirmations and Cancel below.
    bool Confirm(QWidget*, const QString&, const QString&) override { return false; }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    ui::UnsavedEditsAnswer AskAboutUnsavedEdits(QWidget*, const QString&) override
    {
        return ui::UnsavedEditsAnswer::Cancel;
    }
    ui::YesNoCancelAnswer AskYesNoCancel(QWidget*, const QString&) override { return ui::YesNoCancelAnswer::Cancel; }
};

// Writes the showcase paths as the data folder's list file, one per line with CR LF endings; if
// the file cannot be opened, nothing is written and no error is reported.
void WriteShowcaseList(const QString& dataFolder)
{
    QFile list(dataFolder + QStringLiteral("/ssList.txt"));
    if (list.open(QIODevice::WriteOnly)) {
        for (const char* path : ShowcasePaths) {
            list.write(path);
            list.write("\r\n");
        }
    }
}

// Lays the shots out left to right and top to bottom. Every cell has the size of the first shot
// scaled by CellScale, so shots must not be empty and later shots are scaled into that cell.
QImage Gallery(const std::vector<std::pair<QString, QImage>>& shots)
{
    const QSize cell = (QSizeF(shots.front().second.size()) * CellScale).toSize();
    // Rounds up, so a partly filled last row still gets its full height; for example, eight shots
    // give (8 + 5) / 6 = 2 rows.
    const int rows = static_cast<int>((shots.size() + Columns - 1) / Columns);
    // For a 1024x700 first shot the cell is 512x350, so eight shots give a picture 12 + 6 * 524 =
    // 3156 pixels wide and 12 + 2 * 390 = 792 pixels high.
    QImage gallery(Gap + Columns * (cell.width() + Gap), Gap + rows * (CaptionHeight + cell.height() + Gap),
                   QImage::Format_RGB32);
    gallery.fill(Qt::white);
    QPainter painter(&gallery);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (size_t i = 0; i < shots.size(); ++i) {
        // Column i % Columns and row i / Columns, so shot 7 lands in the second column of the
        // second row.
        const int x = Gap + static_cast<int>(i % Columns) * (cell.width() + Gap);
        const int y = Gap + static_cast<int>(i / Columns) * (CaptionHeight + cell.height() + Gap);
        painter.drawText(QRect(x, y, cell.width(), CaptionHeight), Qt::AlignLeft | Qt::AlignVCenter, shots[i].first);
        painter.drawImage(QRect(QPoint(x, y + CaptionHeight), cell), shots[i].second);
        // Frames the picture; the rectangle is widened by one pixel up and to the left so the
        // outline sits around the image.
        painter.drawRect(QRect(QPoint(x, y + CaptionHeight), cell).adjusted(-1, -1, 0, 0));
    }
    return gallery;
}

} // namespace

int main(int argc, char* argv[])
{
    // Wrong argument counts exit with 2, which keeps usage errors apart from the exit code 1 used
    // for failures below.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s GALLERY.png [FOLDER]\n", argv[0]);
        return 2;
    }
    // Must run before QApplication is built, because the platform plugin is chosen when the
    // application starts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const QString galleryFile = QString::fromLocal8Bit(argv[1]);
    const QString folder = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }

    // The folder and its contents are removed when main returns, on every path.
    QTemporaryDir dataFolder;
    if (!dataFolder.isValid()) {
        std::fprintf(stderr, "cannot create a temporary data folder\n");
        return 1;
    }
    // The list is put in place before ProgramData and the window are built over this folder.
    WriteShowcaseList(dataFolder.path());

    InertPlatform platform;
    PrintedMessages messages;
    const platform::QtTimeZone zone;
    const platform::LinuxRegionalSettings regional;
    const SystemClock clock(zone);
    platform::QtIconProvider icons;
    // The trailing slash is added here because the folder path is given to ProgramData as a plain
    // string prefix.
    ProgramData data(dataFolder.path().toStdString() + "/", {clock, zone, regional, icons});
    // The one inert object fills every platform role the window asks for.
    ui::TfrmMain window({data, platform, messages, clock, zone, regional, platform, platform, platform, platform});
    // A fixed size makes every shot the same, so the gallery cells line up.
    window.resize(1024, 700);
    window.ShowAtStart();
    // One selected row shows the selection colours beside the field's own.
    QTreeView* list = window.findChild<ui::TScreensaversTab*>()->Controls().SSListBox;
    list->selectionModel()->select(list->model()->index(1, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // One row out of the rotation shows an empty box beside the ticked ones.
    list->model()->setData(list->model()->index(4, 1), Qt::Unchecked, Qt::CheckStateRole);

    // The status bar's panels fill on their timer's first tick; every picture shows them.
    window.RefreshStatusBar();

    // Pairs of style name and full-size picture, in the order StyleListNames gives them.
    std::vector<std::pair<QString, QImage>> shots;
    for (const std::string& name : StyleListNames()) {
        // A style that cannot be applied ends the run with 1; any message it raised goes to
        // standard error through the printed messages.
        if (!ui::ApplyVisualStyle(name, &messages)) {
            return 1;
        }
        // Lets the repaint and relayout caused by the new style happen before the window is
        // grabbed.
        QApplication::processEvents();
        QImage shot = window.grab().toImage();
        const QString styleName = QString::fromStdString(name);
        // With no folder given, only the gallery is written; otherwise a failed save stops the run
        // before the gallery is made.
        if (!folder.isEmpty() && !shot.save(folder + u'/' + styleName + QStringLiteral(".png"))) {
            std::fprintf(stderr, "cannot write the picture of %s\n", name.c_str());
            return 1;
        }
        shots.emplace_back(styleName, std::move(shot));
    }
    if (!Gallery(shots).save(galleryFile)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    // Reports how many styles went into the gallery.
    std::printf("%zu styles in %s\n", shots.size(), argv[1]);
    return 0;
}
