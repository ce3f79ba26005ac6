#include "gui/output/xlsx_export.h"

#include <xlsxwriter.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "core/breakdown/retotal.h"
#include "core/files/staged_file.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/tables/table.h"
#include "core/ui/user_interface.h"

namespace fs = std::filesystem;

namespace ravelo {

namespace {

std::uint8_t borderOf(EdgeLine e) {
    switch (e) {
        case EdgeLine::Hair:
            return LXW_BORDER_HAIR;
        case EdgeLine::Thin:
            return LXW_BORDER_THIN;
        case EdgeLine::Medium:
            return LXW_BORDER_MEDIUM;
        case EdgeLine::Double:
            return LXW_BORDER_DOUBLE;
        case EdgeLine::None:
            break;
    }
    return LXW_BORDER_NONE;
}

// The cell formats of a workbook by the edges they draw, one format per set of edges.
class EdgeFormats {
  public:
    explicit EdgeFormats(lxw_workbook* wb) : wb_(wb) {}
    lxw_format* operator()(const CellEdges& e) {
        if (e == CellEdges{}) return nullptr;
        const auto key = std::make_tuple(static_cast<int>(e.top), static_cast<int>(e.bottom),
                                         static_cast<int>(e.left), static_cast<int>(e.right));
        auto it = formats_.find(key);
        if (it != formats_.end()) return it->second;
        lxw_format* f = workbook_add_format(wb_);
        format_set_top(f, borderOf(e.top));
        format_set_bottom(f, borderOf(e.bottom));
        format_set_left(f, borderOf(e.left));
        format_set_right(f, borderOf(e.right));
        formats_.emplace(key, f);
        return f;
    }

  private:
    lxw_workbook* wb_;
    std::map<std::tuple<int, int, int, int>, lxw_format*> formats_;
};

void closeWorkbook(lxw_workbook* wb) {
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(err));
}

lxw_worksheet* addSheet(lxw_workbook* wb, const std::string& name) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.c_str());
    if (!ws) {
        workbook_close(wb);
        throw std::runtime_error("ワークシートを作成できません: " + name);
    }
    return ws;
}

void writeOutlineSheets(const OutlineWorkbook& book, const fs::path& path) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) throw std::runtime_error("ワークブックを作成できません");
    EdgeFormats formatOf(wb);
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const OutlineSheet& sheet = book.sheets[i];
        lxw_worksheet* ws = addSheet(wb, sheet.sheetName);
        for (int c = 0; c < 3; ++c)
            worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 OutlineSheet::columnWidths[static_cast<std::size_t>(c)], nullptr);
        std::map<std::pair<int, int>, const ExportCell*> byPlace;
        for (const ExportCell& c : sheet.cells) byPlace.emplace(std::make_pair(c.row, c.col), &c);
        const int rows = std::max(sheet.lastValueRow(), sheet.lastRuledRow());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 3; ++c) {
                lxw_format* f = formatOf(sheet.edges(r + 1, c));
                const auto found = byPlace.find({r, c});
                const auto row = static_cast<lxw_row_t>(r);
                const auto col = static_cast<lxw_col_t>(c);
                if (found != byPlace.end())
                    worksheet_write_string(ws, row, col, found->second->text.c_str(), f);
                else if (f)
                    worksheet_write_blank(ws, row, col, f);
            }
        }
        if (static_cast<int>(i) == book.activeSheet) worksheet_activate(ws);
    }
    closeWorkbook(wb);
}

// Writes a file through `write` into a temporary file beside `target`, then renames it over the
// target; a failure removes the temporary file and leaves an existing target as it was.
void writeBeside(const fs::path& target, const std::function<void(const fs::path&)>& write) {
    try {
        replaceFileBy(target, write);
    } catch (const FileWriteError& e) {
        throw std::runtime_error("ファイルを書き込めません: " + target.string() + " (" + e.what() +
                                 ")");
    }
}

// The save dialog of the exports, offering `name` in the current folder; empty when cancelled.
fs::path chooseWorkbook(QWidget* parent, const std::string& name) {
    QFileDialog dlg(parent);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDirectory(QDir::currentPath());
    dlg.setNameFilter(QStringLiteral("XLSX ファイル (*.xlsx)"));
    dlg.setDefaultSuffix(QStringLiteral("xlsx"));
    dlg.selectFile(QString::fromStdString(name));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return fs::path(dlg.selectedFiles().front().toStdString());
}

void writeWorkbook(const ExportSheet& sheet, const fs::path& path) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) throw std::runtime_error("ワークブックを作成できません");
    lxw_worksheet* ws = addSheet(wb, sheet.sheetName);
    for (int c = 0; c < 7; ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             sheet.columnWidths[static_cast<std::size_t>(c)], nullptr);

    EdgeFormats formatOf(wb);

    std::map<std::pair<int, int>, const ExportCell*> byPlace;
    for (const ExportCell& c : sheet.cells) byPlace.emplace(std::make_pair(c.row, c.col), &c);
    // Every cell of A1:G(M): written values, and blank cells that carry the frame.
    for (int r = 0; r < sheet.lastRow; ++r) {
        for (int c = 0; c < 7; ++c) {
            lxw_format* f = formatOf(sheet.edges(r + 1, c));
            const auto found = byPlace.find({r, c});
            const ExportCell* cell = found == byPlace.end() ? nullptr : found->second;
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            if (cell && cell->number)
                worksheet_write_number(ws, row, col, *cell->number, f);
            else if (cell)
                worksheet_write_string(ws, row, col, cell->text.c_str(), f);
            else if (f)
                worksheet_write_blank(ws, row, col, f);
        }
    }
    closeWorkbook(wb);
}

}  // namespace

void writeBreakdownWorkbook(const ExportSheet& sheet, const fs::path& target) {
    writeBeside(target, [&sheet](const fs::path& tmp) { writeWorkbook(sheet, tmp); });
}

bool exportBreakdownTo(const fs::path& target, const Project& p, Table& breakdown, Discipline d,
                       UserInterface& ui) {
    // A row still being edited is stored now, while the controls are attached, so that its
    // amount and the totals are re-computed; stored by the move to the first row below, with the
    // controls detached, it would keep its old amount and leave the totals stale.
    if (breakdown.state() == TableState::Edit || breakdown.state() == TableState::Insert) {
        try {
            breakdown.post();
        } catch (const std::exception& e) {
            ui.showMessage(std::string("XLSファイルへ保存できませんでした。\r\n") + e.what());
            return false;
        }
    }
    if (!breakdown.active() || breakdown.isEmpty()) return false;

    bool written = false;
    std::string failure;
    ui.progressBegin();
    breakdown.disableControls();
    const bool cursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        breakdown.first();
        const ExportSheet sheet = exportSheet(p, d, readBreakdownView(breakdown));
        ui.progress(20);
        ui.progress(40);
        ui.progress(70);
        writeBreakdownWorkbook(sheet, target);
        ui.progress(100);
        written = true;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Clean-up in every case.
    try {
        breakdown.first();
        breakdown.setFiltered(true);
    } catch (const std::exception& e) {
        if (failure.empty() && !written) failure = e.what();
    }
    breakdown.enableControls();
    ui.progressEnd();
    if (cursor) QApplication::restoreOverrideCursor();

    if (written)
        ui.showMessage("XLSファイルへ保存しました。");
    else
        ui.showMessage("XLSファイルへ保存できませんでした。\r\n" + failure);
    return written;
}

bool exportBreakdown(QWidget* parent, const Project& p, TDM1& dm, Discipline d, UserInterface& ui) {
    const std::string name = d == Discipline::Mechanical ? "Uchiwake_K.xlsx" : "Uchiwake_E.xlsx";
    const fs::path target = chooseWorkbook(parent, name);
    if (target.empty()) return false;
    Table& t = breakdownTable(dm, d);
    if (!t.active() || t.isEmpty()) return false;  // an empty view: nothing, silently
    return exportBreakdownTo(target, p, t, d, ui);
}

void writeOutlineWorkbook(const OutlineWorkbook& workbook, const fs::path& target) {
    writeBeside(target, [&workbook](const fs::path& tmp) { writeOutlineSheets(workbook, tmp); });
}

bool exportOutlinesTo(const fs::path& target, const OutlineWorkbook& workbook, UserInterface& ui) {
    try {
        writeOutlineWorkbook(workbook, target);
    } catch (const std::exception& e) {
        ui.showMessage(std::string("XLSファイルへ保存できませんでした。\r\n") + e.what());
        return false;
    }
    ui.showMessage("XLSファイルへ保存しました。");
    return true;
}

bool exportOutlines(QWidget* parent, const Project& p, int page, const GridData& eisei,
                    const GridData& kucho, const GridData& denki, UserInterface& ui) {
    const auto workbook = outlineWorkbook(p, page, eisei, kucho, denki);
    if (!workbook) return false;
    const fs::path target = chooseWorkbook(parent, workbook->fileName);
    if (target.empty()) return false;
    return exportOutlinesTo(target, *workbook, ui);
}

}  // namespace ravelo
