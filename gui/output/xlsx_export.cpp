#include "gui/output/xlsx_export.h"

#include <xlsxwriter.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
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
        case EdgeLine::None:
            break;
    }
    return LXW_BORDER_NONE;
}

void writeWorkbook(const ExportSheet& sheet, const fs::path& path) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) throw std::runtime_error("ワークブックを作成できません");
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.sheetName.c_str());
    if (!ws) {
        workbook_close(wb);
        throw std::runtime_error("ワークシートを作成できません: " + sheet.sheetName);
    }
    for (int c = 0; c < 7; ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             sheet.columnWidths[static_cast<std::size_t>(c)], nullptr);

    std::map<std::tuple<int, int, int, int>, lxw_format*> formats;
    auto formatOf = [&](const CellEdges& e) -> lxw_format* {
        if (e == CellEdges{}) return nullptr;
        const auto key = std::make_tuple(static_cast<int>(e.top), static_cast<int>(e.bottom),
                                         static_cast<int>(e.left), static_cast<int>(e.right));
        auto it = formats.find(key);
        if (it != formats.end()) return it->second;
        lxw_format* f = workbook_add_format(wb);
        format_set_top(f, borderOf(e.top));
        format_set_bottom(f, borderOf(e.bottom));
        format_set_left(f, borderOf(e.left));
        format_set_right(f, borderOf(e.right));
        formats.emplace(key, f);
        return f;
    };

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
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(err));
}

}  // namespace

void writeBreakdownWorkbook(const ExportSheet& sheet, const fs::path& target) {
    try {
        replaceFileBy(target, [&sheet](const fs::path& tmp) { writeWorkbook(sheet, tmp); });
    } catch (const FileWriteError& e) {
        throw std::runtime_error("ファイルを書き込めません: " + target.string() + " (" + e.what() + ")");
    }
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
    QFileDialog dlg(parent);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDirectory(QDir::currentPath());
    dlg.setNameFilter(QStringLiteral("XLSX ファイル (*.xlsx)"));
    dlg.setDefaultSuffix(QStringLiteral("xlsx"));
    dlg.selectFile(QString::fromStdString(name));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    const fs::path target = dlg.selectedFiles().front().toStdString();
    Table& t = breakdownTable(dm, d);
    if (!t.active() || t.isEmpty()) return false;  // an empty view: nothing, silently
    return exportBreakdownTo(target, p, t, d, ui);
}

}  // namespace ravelo
