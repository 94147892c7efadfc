/*
 * Two-column table model over the screensaver list. Column 0 shows the row's icon, and column 1
 * shows its label and path, highlights the active screensaver, and carries the rotation check box
 * once ShowRotationMarks has been given a subset. The constructor registers the model as the
 * list's observer and as a listener of the active-screensaver control, and the destructor
 * unregisters it from both, so both must outlive the model. Drags inside the list carry their
 * origin and row numbers and end in m_drop.MoveRows, while dropped screensaver files end in
 * m_drop.AddFiles. The list changes only through those callbacks.
 */
#include "ui/screensavers/ScreensaverListModel.h"

#include "library/FolderWalk.h"
#include "library/ScreensaverLabel.h"
#include "platform/ScreensaverCatalogue.h"
#include "ui/ShownText.h"
#include "ui/StyleLook.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace kelvane::ui {

ScreensaverListModel::ScreensaverListModel(ScreensaverList& list, ActiveScreensaverControl& active, QObject* parent,
                                           const platform::ScreensaverCatalogue* programs)
    : ObservedTableModel(parent), m_list(list), m_active(active), m_programs(programs)
{
    m_list.SetObserver(this);
    m_active.AddListener(this);
}

ScreensaverListModel::~ScreensaverListModel()
{
    m_active.RemoveListener(this);
    m_list.SetObserver(nullptr);
}

int ScreensaverListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_list.Count());
}

int ScreensaverListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ScreensaverListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || static_cast<size_t>(index.row()) >= m_list.Count()) {
        return {};
    }
    const ScreensaverEntry& row = m_list.Rows()[static_cast<size_t>(index.row())];
    if (index.column() == 0) {
        if (role == Qt::DecorationRole) {
            // A row with no icon gets no decoration.
            if (const auto icon =
                    std::static_pointer_cast<const QIcon>(m_list.IconOfRow(static_cast<size_t>(index.row())))) {
                return *icon;
            }
        }
        return {};
    }
    if (role == Qt::CheckStateRole) {
        // Until a subset is given there is no check state, so no box is drawn.
        return m_inRotation ? QVariant(m_inRotation->IsInRotation(row.Path) ? Qt::Checked : Qt::Unchecked) : QVariant();
    }
    const bool active = IsActiveRow(row.Path, m_active.ActiveScreensaverText());
    switch (role) {
    case Qt::DisplayRole:
        // A program with a label shows the label followed by its path in brackets; any other row
        // shows only its path.
        if (const std::optional<std::string> label = ProgramLabel(row.Path, m_programs)) {
            return ShownText(*label + "  (" + row.Path + ")");
        }
        return ShownText(row.Path);
    case Qt::ToolTipRole:
        return ShownText(row.Path);
    case Qt::FontRole: {
        QFont font;
        // The active row is 11 pt and bold; the others are 10 pt.
        font.setPointSize(active ? 11 : 10);
        font.setBold(active);
        return font;
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        if (!active) {
            return {};
        }
        // Chosen against the list's colours of the moment, so that the row stands out in every style.
        const Surface colors = ActiveRowColorsOf(QGuiApplication::palette());
        // The surface colours are RGB values, read as QRgb.
        return QBrush(QColor::fromRgb(static_cast<QRgb>(role == Qt::ForegroundRole ? colors.Text : colors.Background)));
    }
    default:
        return {};
    }
}

QVariant ScreensaverListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 1) {
        return QStringLiteral("Screensavers - Current Rotational Order");
    }
    return {};
}

namespace {

// The rows of a drag within the list: the process and the model they come from, then the row numbers.
const QString RowsMimeType = QStringLiteral("application/x-kelvane-screensaver-rows");

// Process id, a colon, then the model's address. A drag from another process or another model
// instance does not match, so it is never taken as a move of this list's rows.
QString DragOrigin(const void* model)
{
    return QString::number(QCoreApplication::applicationPid()) + u':' +
           QString::number(reinterpret_cast<quintptr>(model));
}

} // namespace

Qt::ItemFlags ScreensaverListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        // The root accepts drops, so a drop below the last row is allowed.
        return Qt::ItemIsDropEnabled; // drops go between rows, never onto one
    }
    // Every cell can be dragged; only column 1 is checkable, and only while rotation marks are
    // shown.
    Qt::ItemFlags flags = ObservedTableModel::flags(index) | Qt::ItemIsDragEnabled;
    if (m_inRotation && index.column() == 1) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QStringList ScreensaverListModel::mimeTypes() const
{
    return {RowsMimeType, QStringLiteral("text/uri-list")};
}

QMimeData* ScreensaverListModel::mimeData(const QModelIndexList& indexes) const
{
    std::vector<int> rows;
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.model() == this) {
            rows.push_back(index.row());
        }
    }
    // A row selected in both columns gives two indexes. For example, indexes on rows 3, 1 and 3
    // give the text "<origin> 1 3".
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QString text = DragOrigin(this);
    for (const int row : rows) {
        text += u' ' + QString::number(row);
    }
    auto* data = new QMimeData;
    // Only the rows format is set; text/uri-list is listed in mimeTypes so that files from outside
    // can be dropped.
    data->setData(RowsMimeType, text.toUtf8());
    return data;
}

Qt::DropActions ScreensaverListModel::supportedDragActions() const
{
    // Rows dragged from the list can only be moved.
    return Qt::MoveAction;
}

Qt::DropActions ScreensaverListModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction | Qt::LinkAction;
}

std::optional<std::vector<size_t>> ScreensaverListModel::DraggedRows(const QMimeData* data) const
{
    if (!data || !data->hasFormat(RowsMimeType)) {
        return std::nullopt;
    }
    const QStringList parts = QString::fromUtf8(data->data(RowsMimeType)).split(u' ', Qt::SkipEmptyParts);
    // A drag from elsewhere is not taken as rows, so it is looked at as files instead.
    if (parts.isEmpty() || parts.front() != DragOrigin(this)) {
        return std::nullopt;
    }
    std::vector<size_t> rows;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        bool number = false;
        const qulonglong row = parts[i].toULongLong(&number);
        // Parts that are not numbers, or that are past the list's end, are skipped, so the result
        // can be empty.
        if (number && row < m_list.Count()) {
            rows.push_back(static_cast<size_t>(row));
        }
    }
    return rows;
}

ScreensaverListModel::DroppedFileSet ScreensaverListModel::DroppedFiles(const QMimeData* data) const
{
    DroppedFileSet files;
    if (!data || !data->hasUrls()) {
        return files;
    }
    // Non-local URLs and folders are skipped without being counted. Local files that are not
    // screensavers are only counted in Others.
    for (const QUrl& url : data->urls()) {
        // Files only: a folder is what "Add Folders" takes, with its scan.
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
            std::string path = QDir::toNativeSeparators(url.toLocalFile()).toStdString();
            if (IsScreensaverFileAt(path, m_programs)) {
                files.Screensavers.push_back(std::move(path));
            } else {
                ++files.Others;
            }
        }
    }
    return files;
}

bool ScreensaverListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int /*row*/, int /*column*/,
                                           const QModelIndex& /*parent*/) const
{
    if (const auto rows = DraggedRows(data)) {
        // A row drag is accepted only as a move of at least one row that is still in the list.
        return action == Qt::MoveAction && !rows->empty();
    }
    // A file manager's "move" would take the file away from where the list points: only copies and links.
    return (action == Qt::CopyAction || action == Qt::LinkAction) && !DroppedFiles(data).Screensavers.empty();
}

bool ScreensaverListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                        const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent)) {
        return false;
    }
    if (const auto rows = DraggedRows(data)) {
        const int count = rowCount();
        // A gap past the end is clamped to the row count, a drop onto a row goes to that row's
        // position, and anything else goes to the end. For example, with 5 rows, row 9 gives 5.
        const int target = row >= 0 ? std::min(row, count) : parent.isValid() ? parent.row() : count;
        // With no callback set, the drop still reports success and nothing moves.
        if (m_drop.MoveRows) {
            m_drop.MoveRows(*rows, static_cast<size_t>(target));
        }
        // The rows are in their new places already: nothing is left for the view to remove.
        return true;
    }
    if (m_drop.AddFiles) {
        const DroppedFileSet files = DroppedFiles(data);
        // The callback gets the screensaver paths and the count of other files left out.
        m_drop.AddFiles(files.Screensavers, files.Others);
    }
    return true;
}

qint64 ScreensaverListModel::RowIdentity(int row) const
{
    // Every row ever added has an image of its own, whatever its path.
    return row >= 0 && static_cast<size_t>(row) < m_list.Count() ? m_list.Rows()[static_cast<size_t>(row)].IconIndex
                                                                 : -1;
}

void ScreensaverListModel::ActiveScreensaverChanged(const std::string& /*activeText*/)
{
    if (m_list.Count() > 0) {
        // Only column 1 shows which screensaver is active, so only its cells are told to repaint.
        Q_EMIT dataChanged(index(0, 1), index(static_cast<int>(m_list.Count()) - 1, 1));
    }
}

void ScreensaverListModel::ShowRotationMarks(RotationSubset& subset)
{
    // The subset is kept by address, so it must outlive the model. From now on column 1 is
    // checkable and answers CheckStateRole.
    m_inRotation = &subset;
    if (m_list.Count() > 0) {
        Q_EMIT dataChanged(index(0, 1), index(static_cast<int>(m_list.Count()) - 1, 1), {Qt::CheckStateRole});
    }
}

bool ScreensaverListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_inRotation || role != Qt::CheckStateRole || !index.isValid() || index.column() != 1 ||
        static_cast<size_t>(index.row()) >= m_list.Count()) {
        return false;
    }
    // Any value other than Qt::Checked takes the row out of rotation.
    SetRowsInRotation({static_cast<size_t>(index.row())}, value.toInt() == Qt::Checked);
    return true;
}

void ScreensaverListModel::SetRowsInRotation(const std::vector<size_t>& rows, bool inRotation)
{
    if (!m_inRotation) {
        return;
    }
    // The views point into the paths of the list's rows, so the list must not change during this
    // call.
    std::unordered_set<std::string_view> changed;
    for (const size_t row : rows) {
        // Only paths whose mark SetInRotation reports as changed are collected. Rows past the
        // list's end are skipped.
        if (row < m_list.Count() && m_inRotation->SetInRotation(m_list.Rows()[row].Path, inRotation)) {
            changed.insert(m_list.Rows()[row].Path);
        }
    }
    if (changed.empty()) {
        return;
    }
    // One notice from the first to the last row of the paths whose mark changed: a path may be listed
    // twice (a list file is read without a duplicate test), and a long selection is not told row by row.
    std::optional<size_t> first;
    size_t last = 0;
    // For example, changed paths at rows 2 and 7 give one notice for rows 2 to 7, including the
    // unchanged rows between them.
    for (size_t row = 0; row < m_list.Count(); ++row) {
        if (changed.contains(m_list.Rows()[row].Path)) {
            first = first.value_or(row);
            last = row;
        }
    }
    // `first` is set here, because every collected path came from a row that this loop visits.
    Q_EMIT dataChanged(index(static_cast<int>(*first), 1), index(static_cast<int>(last), 1), {Qt::CheckStateRole});
}

} // namespace kelvane::ui
