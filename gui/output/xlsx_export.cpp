#include "gui/output/xlsx_export.h"

#include <xlsxwriter.h>
#include <zlib.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "core/breakdown/retotal.h"
#include "core/files/read_file.h"
#include "core/files/staged_file.h"
#include "core/files/system_reason.h"
#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "core/tables/table.h"
#include "core/ui/user_interface.h"
#include "gui/controls/wait_cursor.h"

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

// The cell formats of a workbook by the edges they draw and the figure they hold, one format per
// kind of cell.
class EdgeFormats {
  public:
    explicit EdgeFormats(lxw_workbook* wb) : wb_(wb) {}
    // A cell with edges `e`; with `figure`, one holding a quantity or an amount: shown whole, in a
    // smaller size where it is wider than its column, a number with thousands separators and all
    // of its decimals and an exact figure written as text at the right, as the numbers stand.
    lxw_format* operator()(const CellEdges& e, const ExportCell* figure = nullptr) {
        const int kind = !figure || !figure->figure ? -1
                         : figure->number           ? figure->decimals
                                                    : kTextFigure;
        if (e == CellEdges{} && kind < 0) return nullptr;
        const auto key = std::make_tuple(static_cast<int>(e.top), static_cast<int>(e.bottom),
                                         static_cast<int>(e.left), static_cast<int>(e.right), kind);
        auto it = formats_.find(key);
        if (it != formats_.end()) return it->second;
        lxw_format* f = workbook_add_format(wb_);
        format_set_top(f, borderOf(e.top));
        format_set_bottom(f, borderOf(e.bottom));
        format_set_left(f, borderOf(e.left));
        format_set_right(f, borderOf(e.right));
        if (kind >= 0) {
            format_set_shrink(f);
            if (kind == kTextFigure) {
                format_set_align(f, LXW_ALIGN_RIGHT);
            } else {
                // Thousands separators and every decimal, as the page and the paper show it.
                const std::string pattern =
                    kind == 0 ? "#,##0"
                              : "#,##0." + std::string(static_cast<std::size_t>(kind), '0');
                format_set_num_format(f, pattern.c_str());
            }
        }
        formats_.emplace(key, f);
        return f;
    }

  private:
    static constexpr int kTextFigure = 100;
    lxw_workbook* wb_;
    std::map<std::tuple<int, int, int, int, int>, lxw_format*> formats_;
};

// Writes the workbook out and frees it. A failure is told in words: the system's reason when a
// file operation failed (the library leaves errno as the failed call set it), else what the
// library could not do. Returns errno as the library left it.
int closeWorkbook(lxw_workbook* wb) {
    errno = 0;
    const lxw_error err = workbook_close(wb);
    const int sysErr = errno;
    if (err == LXW_NO_ERROR) return sysErr;
    switch (err) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED:
            throw FileWriteError(FileStep::Write, ENOMEM);
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
            throw std::runtime_error("作業用の一時ファイルを使えません (" +
                                     systemReason(sysErr ? sysErr : EIO) + ")");
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_BAD_ZIP_FILE:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            if (sysErr) throw FileWriteError(FileStep::Write, sysErr);
            throw std::runtime_error("ワークブックのファイルを書き出せません");
        default:
            throw std::runtime_error("ワークブックを作成できません (ライブラリのエラー " +
                                     std::to_string(static_cast<int>(err)) + ")");
    }
}

// ---- the written workbook, read back -----------------------------------------------------------
//
// The library builds every part of the workbook in a temporary file of its own and does not check
// those writes: on a full disk it packs empty or cut parts and reports success. So the workbook is
// read back before it counts as written: a zip whose every part inflates to its stated size and
// every XML part ends with the closing tag of its root element.

std::uint32_t le(std::string_view z, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(z[at + static_cast<std::size_t>(i)]);
    return v;
}

// The content of the part of `csize` bytes at `at` of the zip `z`, stored (`method` 0) or deflated
// (8), when it is whole (`usize` bytes). A stored part is seen in place; an inflated one is held in
// `buffer`.
std::optional<std::string_view> partContent(std::string_view z, std::size_t at, std::size_t csize,
                                            int method, std::size_t usize, std::string& buffer) {
    if (at > z.size() || csize > z.size() - at) return std::nullopt;
    if (method == 0) {
        if (csize != usize) return std::nullopt;
        return z.substr(at, csize);
    }
    if (method != 8) return std::nullopt;
    buffer.assign(usize, '\0');
    z_stream st{};
    if (inflateInit2(&st, -MAX_WBITS) != Z_OK) return std::nullopt;
    st.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data() + at));
    st.avail_in = static_cast<uInt>(csize);
    st.next_out = reinterpret_cast<Bytef*>(buffer.data());
    st.avail_out = static_cast<uInt>(buffer.size());
    const int rc = inflate(&st, Z_FINISH);
    const bool whole = rc == Z_STREAM_END && st.total_out == usize;
    inflateEnd(&st);
    if (!whole) return std::nullopt;
    return std::string_view(buffer);
}

// An XML part that ends with the closing tag of its root element (or is one empty root element).
bool wholeXml(std::string_view xml) {
    std::size_t p = 0;
    if (xml.starts_with("<?xml")) p = xml.find("?>");
    if (p == std::string_view::npos) return false;
    p = xml.find('<', p);
    if (p == std::string_view::npos) return false;
    const std::size_t nameEnd = xml.find_first_of(" \t\r\n/>", p + 1);
    if (nameEnd == std::string_view::npos) return false;
    const std::string_view root = xml.substr(p + 1, nameEnd - p - 1);
    const std::size_t end = xml.find_last_not_of(" \t\r\n");
    if (end == std::string_view::npos) return false;
    const std::string_view body = xml.substr(0, end + 1);
    // "</root>" at the end.
    if (body.ends_with('>') && body.size() >= root.size() + 3) {
        const std::string_view close = body.substr(body.size() - root.size() - 3);
        if (close.starts_with("</") && close.substr(2, root.size()) == root) return true;
    }
    return body.ends_with("/>") && body.find('<', p + 1) == std::string_view::npos;
}

// `hint` is the errno the library left behind, which may tell why a part was cut.
void checkWorkbook(const fs::path& path, int hint) {
    const FileBytes file = readFileBytes(path);
    if (file.error) throw FileWriteError(FileStep::Write, file.error);
    const std::string_view z = file.bytes;
    const auto cut = [hint]() -> std::runtime_error {
        const bool full = hint == ENOSPC || hint == EDQUOT || hint == EFBIG || hint == EIO;
        return std::runtime_error(full ? systemReason(hint)
                                       : std::string("書き出したワークブックが完全ではありません"));
    };
    // The end of the central directory. The library writes no zip comment after it, so it is found
    // at the first step back; the search goes on as far as a comment could reach, so that a
    // library that writes one does not make every workbook look cut.
    if (z.size() < 22) throw cut();
    std::size_t eocd = std::string_view::npos;
    const std::size_t lowest = z.size() > 22 + 65535 ? z.size() - 22 - 65535 : 0;
    for (std::size_t i = z.size() - 22 + 1; i-- > lowest;) {
        if (le(z, i, 4) == 0x06054b50u) {
            eocd = i;
            break;
        }
    }
    if (eocd == std::string_view::npos) throw cut();
    const std::size_t entries = le(z, eocd + 10, 2);
    std::size_t at = le(z, eocd + 16, 4);
    bool sheet = false;
    std::string inflated;  // one buffer for every deflated part
    for (std::size_t n = 0; n < entries; ++n) {
        if (at > eocd || eocd - at < 46 || le(z, at, 4) != 0x02014b50u) throw cut();
        const int method = static_cast<int>(le(z, at + 10, 2));
        const std::size_t csize = le(z, at + 20, 4);
        const std::size_t usize = le(z, at + 24, 4);
        const std::size_t nameLen = le(z, at + 28, 2);
        const std::size_t extra = le(z, at + 30, 2) + le(z, at + 32, 2);
        const std::size_t local = le(z, at + 42, 4);
        if (eocd - at - 46 < nameLen) throw cut();
        const std::string_view name = z.substr(at + 46, nameLen);
        at += 46 + nameLen + extra;
        if (local > z.size() || z.size() - local < 30 || le(z, local, 4) != 0x04034b50u)
            throw cut();
        const std::size_t data = local + 30 + le(z, local + 26, 2) + le(z, local + 28, 2);
        const std::optional<std::string_view> part =
            usize == 0 ? std::nullopt : partContent(z, data, csize, method, usize, inflated);
        if (!part) throw cut();
        if ((name.ends_with(".xml") || name.ends_with(".rels")) && !wholeXml(*part)) throw cut();
        if (name.starts_with("xl/worksheets/")) sheet = true;
    }
    if (!sheet) throw cut();
}

// A new workbook to be written at `path`. The library builds its parts in temporary files of its
// own; they are made in the folder of `path`, where the workbook is written, so that the export
// needs room there and nowhere else (not in the user's temporary folder, which may be small, full
// or missing).
lxw_workbook* newWorkbook(const fs::path& path) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string tmp = folder.string();
    lxw_workbook_options options{};
    options.tmpdir = tmp.data();
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
    if (!wb) throw FileWriteError(FileStep::Write, ENOMEM);
    return wb;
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
    lxw_workbook* wb = newWorkbook(path);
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
    checkWorkbook(path, closeWorkbook(wb));
}

// Writes a file through `write` into a temporary file beside `target`, then renames it over the
// target; a failure removes the temporary file and leaves an existing target as it was. What
// interrupted writes left in the folder is removed first, as a project save does. A target marked
// read-only is refused before anything is written.
void writeBeside(const fs::path& target, const std::function<void(const fs::path&)>& write) {
    try {
        removeLeftoversBeside(target);
        replaceFileBy(target, write);
    } catch (const std::exception& e) {
        throw std::runtime_error("ファイル " + target.string() + " に書き込めません\r\n" +
                                 e.what());
    }
}

// The folder the last export of the run went to (a workbook written there; a folder that refused
// the workbook is not remembered); empty before the first.
QString& lastExportFolder() {
    static QString folder;
    return folder;
}

// The save dialog of the exports, offering `name` in the folder the last export went to (the
// current folder before the first, or when that folder is gone); empty when cancelled.
fs::path chooseWorkbook(QWidget* parent, const std::string& name) {
    QFileDialog dlg(parent);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    const QString& last = lastExportFolder();
    dlg.setDirectory(!last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::currentPath());
    dlg.setNameFilter(QStringLiteral("XLSX ファイル (*.xlsx)"));
    dlg.setDefaultSuffix(QStringLiteral("xlsx"));
    dlg.selectFile(QString::fromStdString(name));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return fs::path(dlg.selectedFiles().front().toStdString());
}

// The export into `target` done: its folder is where the next save dialog of an export opens.
bool remembered(const fs::path& target, bool written) {
    if (written)
        lastExportFolder() = QFileInfo(QString::fromStdString(target.string())).absolutePath();
    return written;
}

void writeWorkbook(const ExportSheet& sheet, const fs::path& path) {
    lxw_workbook* wb = newWorkbook(path);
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
            const auto found = byPlace.find({r, c});
            const ExportCell* cell = found == byPlace.end() ? nullptr : found->second;
            lxw_format* f = formatOf(sheet.edges(r + 1, c), cell);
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
    checkWorkbook(path, closeWorkbook(wb));
}

}  // namespace

void checkWorkbookFile(const fs::path& path) {
    checkWorkbook(path, 0);
}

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
    std::optional<gui::WaitCursor> wait(std::in_place);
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
    wait.reset();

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
    return remembered(target, exportBreakdownTo(target, p, t, d, ui));
}

void writeOutlineWorkbook(const OutlineWorkbook& workbook, const fs::path& target) {
    writeBeside(target, [&workbook](const fs::path& tmp) { writeOutlineSheets(workbook, tmp); });
}

bool exportOutlinesTo(const fs::path& target, const OutlineWorkbook& workbook, UserInterface& ui) {
    try {
        const gui::WaitCursor wait;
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
    return remembered(target, exportOutlinesTo(target, *workbook, ui));
}

}  // namespace ravelo
