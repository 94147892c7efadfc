#pragma once

#include "library/ActiveScreensaver.h"
#include "library/RotationSubset.h"
#include "library/ScreensaverList.h"
#include "ui/ObservedTableModel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::platform {
class ScreensaverCatalogue;
}

namespace kelvane::ui {

// The screensaver list on screen: a view onto the core's rows, not a copy. Column 0 shows the row's
// icon, column 1 its path (after its label, for one of the desktop's own screensaver programs); the
// active screensaver's row is drawn bold, white on dark (turned round on a dark list, see
// ActiveRowColors). It follows both the list and the active screensaver, and must go before either of
// them.
class ScreensaverListModel final : public ObservedTableModel, public ActiveScreensaverListener
{
public:
    ScreensaverListModel(ScreensaverList& list, ActiveScreensaverControl& active, QObject* parent = nullptr,
                         const platform::ScreensaverCatalogue* programs = nullptr);
    ~ScreensaverListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The highlight is drawn again, on the row that now holds the active screensaver.
    void ActiveScreensaverChanged(const std::string& activeText) override;

    // Drag and drop: rows dragged within the list, files dropped from a file manager. The model only
    // reads the drop; what it does to the list is the handlers' (the tab's, which keeps the undo).
    struct DropHandlers
    {
        std::function<void(const std::vector<size_t>& rows, size_t target)> MoveRows;
        // The screensaver files dropped, and how many other files came with them.
        std::function<void(const std::vector<std::string>& files, size_t notScreensavers)> AddFiles;
    };
    void SetDropHandlers(DropHandlers handlers) { m_drop = std::move(handlers); }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    // `row` is where the dragged rows go (before that row; the end when -1 and no parent).
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // Column 1 gets a check box on each row, ticked while the row is in rotation; the user's ticks and
    // unticks go to the subset, which outlives the model. A row's mark is its path's: every row of the
    // path shows it.
    void ShowRotationMarks(RotationSubset& subset);
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Many rows' marks at once (Space over a selection), told to the views as one change.
    void SetRowsInRotation(const std::vector<size_t>& rows, bool inRotation);

protected:
    qint64 RowIdentity(int row) const override;

private:
    // The rows a drag from this list carries; none for any other drag.
    std::optional<std::vector<size_t>> DraggedRows(const QMimeData* data) const;
    // The local files a drop from elsewhere carries: those a folder scan would take, and the others.
    struct DroppedFileSet
    {
        std::vector<std::string> Screensavers;
        size_t Others = 0;
    };
    DroppedFileSet DroppedFiles(const QMimeData* data) const;

    ScreensaverList& m_list;
    ActiveScreensaverControl& m_active;
    const platform::ScreensaverCatalogue* m_programs;
    DropHandlers m_drop;
    RotationSubset* m_inRotation = nullptr;
};

} // namespace kelvane::ui
