/*
 * Builds the catalogue picker: the catalogue's Name column on the left with OK and cancel beneath
 * it, and on the right the current row's picture and text fields, redrawn by a table listener on
 * every table event. Showing the dialog runs FormShow, which focuses the list, titles the window
 * from the pick mode and locates the table on the context's item. OK passes the current Name to
 * applyPick and switches the filter off, while cancel sets PickOK to 0. requestPick sets the
 * project's pick context, filters the catalogue to the range found for it, runs the dialog modally
 * and then reads PickOK and PickText. An event filter on the list's viewport drops the rest of the
 * double click that opened the dialog.
 */
#include "gui/pages/picker_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyleHints>
#include <QVBoxLayout>
#include <memory>

#include "core/model/project.h"
#include "core/tables/data_module.h"
#include "gui/controls/blob_picture.h"
#include "gui/controls/hints.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/pages/picker_denki.h"
#include "gui/pages/picker_kikai.h"
#include "gui/pages/step_page.h"

namespace ravelo::gui {

namespace {

QFont gothic(int pixelSize, bool bold = false) {
    return pageFont(pixelSize, bold, "IPAGothic");
}

const QColor kNavy(0x00, 0x00, 0x80);

}  // namespace

// The listener registered at the end of the constructor is removed again in the destructor, and
// the grid's data set is cleared there too.
PickerDialog::PickerDialog(Project& project, Table& catalogue, bool electrical, QWidget* parent)
    : QDialog(parent), project_(project), table_(catalogue), electrical_(electrical) {
    setWindowTitle(QStringLiteral("機器データ"));
    setFont(gothic(12));
    // Resizable only within a few pixels.
    setMinimumSize(500, 298);
    setMaximumSize(510, 300);
    resize(500, 298);

    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    // Left half: the catalogue list above the bottom bar.
    auto* left = new QWidget(this);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    // One read-only column bound to the table's Name field, so the list always follows the table's
    // current row.
    HVMutiDBGrid1 = new THVMutiDBGrid(left);
    HVMutiDBGrid1->setObjectName(QStringLiteral("HVMutiDBGrid1"));
    TDBGridColumn name;
    name.fieldName = "Name";
    name.titleCaption = QStringLiteral("Name");
    name.width = 170;
    name.readOnly = true;
    HVMutiDBGrid1->setColumns({name});
    HVMutiDBGrid1->setGridOptions(dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect |
                                  dgAlwaysShowSelection);
    HVMutiDBGrid1->setScrollBars(TScrollStyle::ssVertical);
    HVMutiDBGrid1->setDataSet(&table_);
    setHint(
        HVMutiDBGrid1,
        QStringLiteral(
            "　フォーム内下段の　『ﾚ　OK 』　ボタンで項目の選択を確定し、　フォームを閉じます。"));
    lv->addWidget(HVMutiDBGrid1, 1);

    auto* bar = new QWidget(left);
    auto* bv = new QHBoxLayout(bar);
    bv->setContentsMargins(2, 2, 2, 2);
    bv->setSpacing(4);
    TitlePanel = new QLabel(bar);
    TitlePanel->setAutoFillBackground(true);
    TitlePanel->setAlignment(Qt::AlignCenter);
    TitlePanel->setFrameShape(QFrame::Panel);
    TitlePanel->setFrameShadow(QFrame::Sunken);
    TitlePanel->setFont(gothic(12, true));
    {
        QPalette pal = TitlePanel->palette();
        pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
        pal.setColor(QPalette::WindowText, kNavy);
        TitlePanel->setPalette(pal);
    }
    TitlePanel->setMinimumHeight(25);
    bv->addWidget(TitlePanel, 1);
    BitBtnOK = new QPushButton(QStringLiteral("✔ OK"), bar);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setFont(gothic(12, true));
    {
        QPalette pal = BitBtnOK->palette();
        pal.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0xFF));
        BitBtnOK->setPalette(pal);
    }
    // As the default button, Enter in the dialog presses OK; cancel is not auto-default, so focus
    // on it does not take Enter away from OK.
    BitBtnOK->setDefault(true);
    setHint(BitBtnOK, QStringLiteral("  取り込みを確定します"));
    BitBtnCancel = new QPushButton(QStringLiteral("✖"), bar);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    BitBtnCancel->setAutoDefault(false);
    setHint(BitBtnCancel, QStringLiteral("  取り込みを中止します"));
    BitBtnOK->setFixedWidth(64);
    BitBtnCancel->setFixedWidth(40);
    bv->addWidget(BitBtnOK);
    bv->addWidget(BitBtnCancel);
    lv->addWidget(bar);
    top->addWidget(left, 1);

    // Right half: the picture above the item's data.
    auto* right = new QWidget(this);
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(4, 4, 4, 4);
    rv->setSpacing(2);
    DBImage1 = new QLabel(right);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setAlignment(Qt::AlignCenter);
    DBImage1->setFrameShape(QFrame::Panel);
    DBImage1->setFrameShadow(QFrame::Sunken);
    // The 190 × 190 minimum matches the bound that showCurrent scales large pictures down to.
    DBImage1->setMinimumSize(190, 190);
    rv->addWidget(DBImage1, 1);
    // Plain text, so catalogue text is shown as it stands and never read as markup.
    auto line = [&](const char* objectName) {
        auto* l = new QLabel(right);
        l->setObjectName(QString::fromUtf8(objectName));
        l->setTextFormat(Qt::PlainText);
        rv->addWidget(l);
        return l;
    };
    DBTextSiyo = line("DBTextSiyo");
    DBTextSiyo2 = line("DBTextSiyo2");
    DBTextBiko = line("DBTextBiko");
    DBTextKakaku = line("DBTextKakaku");
    top->addWidget(right, 1);

    // The filter goes on the viewport because that is where the list's mouse events arrive.
    HVMutiDBGrid1->viewport()->installEventFilter(this);
    connect(BitBtnOK, &QPushButton::clicked, this, &PickerDialog::BitBtnOKClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &PickerDialog::BitBtnCancelClick);
    // Any table event (a move, a filter change) redraws the right half; the call below fills it
    // before the dialog is first shown.
    listener_ = table_.addListener([this](TableEvent) { showCurrent(); });
    showCurrent();
}

// Removing the listener keeps the table from calling into a dialog that no longer exists.
PickerDialog::~PickerDialog() {
    table_.removeListener(listener_);
    HVMutiDBGrid1->setDataSet(nullptr);
}

void PickerDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Started after the base show, so eventFilter measures the double-click window from the moment
    // the dialog came up.
    shown_.start();
    FormShow();
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* e) {
    if (watched == HVMutiDBGrid1->viewport()) {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // Within a double click's time of coming up, a press on the list is the second
                // half of the double click that asked for the dialog: it and what follows it until
                // the button is let go (a drag too) are not taken.
                if (shown_.isValid() &&
                    shown_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
                    secondClick_ = true;
                // Returning true swallows the event; a press outside the window with no hold
                // active returns false and reaches the list.
                return secondClick_;
            case QEvent::MouseMove:
                return secondClick_;
            case QEvent::MouseButtonRelease:
                if (secondClick_) {
                    secondClick_ = false;
                    // The release ends the hold, so the next press on the list is handled
                    // normally.
                    return true;
                }
                // A release with no held press goes on to the base filter.
                break;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void PickerDialog::FormShow() {
    HVMutiDBGrid1->setFocus();
    setWindowTitle(QString());
    setWindowTitle(QString::fromStdString(pickTitle(project_.PickMode, electrical_)));
    // The list is refreshed and the right half redrawn after locating, so both show the located
    // row.
    pickLocate(project_, table_, electrical_);
    HVMutiDBGrid1->refresh();
    showCurrent();
}

void PickerDialog::showCurrent() {
    // When the table is closed or empty, the row is empty: every text comes back empty, the labels
    // show only their prefixes and the picture is cleared.
    const bool any = table_.active() && !table_.isEmpty();
    const std::vector<Value> row = any ? table_.currentValues() : std::vector<Value>{};
    auto text = [&](const char* field) {
        const int f = table_.fieldIndex(field);
        // A field the table lacks, or a row shorter than the field's index, gives empty text
        // rather than an error.
        if (f < 0 || static_cast<std::size_t>(f) >= row.size()) return QString();
        return displayTextOf(row[static_cast<std::size_t>(f)],
                             table_.fieldDefs()[static_cast<std::size_t>(f)].type);
    };
    DBTextSiyo->setText(QStringLiteral("名称 ：") + text("Siyo"));
    DBTextSiyo2->setText(QStringLiteral("仕様 ：") + text("Siyo2"));
    DBTextBiko->setText(text("Biko"));
    DBTextKakaku->setText(QStringLiteral("ﾒｰｶｰ価格 ：") + text("Kakaku") + QStringLiteral(" [円]"));
    const int gz = table_.fieldIndex("Gazo");
    const QImage img = gz >= 0 && static_cast<std::size_t>(gz) < row.size()
                           ? pictureOf(row[static_cast<std::size_t>(gz)])
                           : QImage();
    // Only larger pictures are scaled, keeping their aspect: 380 × 190 becomes 190 × 95, while 100
    // × 80 is shown unscaled and is never enlarged.
    if (img.isNull())
        DBImage1->clear();
    else if (img.width() <= 190 && img.height() <= 190)
        DBImage1->setPixmap(QPixmap::fromImage(img));
    else
        DBImage1->setPixmap(QPixmap::fromImage(
            img.scaled(190, 190, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PickerDialog::BitBtnOKClick() {
    const bool any = table_.active() && !table_.isEmpty();
    // With no row, an empty name is passed to applyPick.
    const std::string name = any ? table_.field("Name").asString() : std::string();
    applyPick(project_, project_.PickMode, electrical_, name);
    // Only OK switches the filter off; cancel leaves the filter that requestPick set.
    table_.setFiltered(false);
    accept();
}

void PickerDialog::BitBtnCancelClick() {
    // With PickOK at 0, requestPick returns nothing.
    project_.PickOK = 0;
    reject();
}

std::optional<std::string> requestPick(Project& project, TDM1& dm, int mode, int col, int row,
                                       PickUse use, const std::string& current, QWidget* owner) {
    project.PickMode = mode;
    // PickCol and PickRow change only for a grid column; column 0 (the transfer edit) keeps their
    // earlier values.
    if (col > 0) {
        project.PickCol = col;
        project.PickRow = row;
    }
    const PickRangeRow* offer = findPickRange(mode, col, use);
    // PickMode has already been set at this point even though no dialog is shown.
    if (!offer) return std::nullopt;
    const bool electrical = isElectricalPickMode(mode);
    // Owned here, so the dialog is destroyed on return and its destructor removes the table
    // listener.
    std::unique_ptr<PickerDialog> dlg;
    // The mode decides the catalogue: the electrical picker reads DSetEGazo, the other DSetGazo.
    if (electrical)
        dlg = std::make_unique<TFm_De>(project, dm, owner);
    else
        dlg = std::make_unique<TFm_Ki>(project, dm, owner);
    // Filtered before exec, so FormShow locates the item among the filtered rows.
    dlg->catalogue().setFilter(pickFilter(*offer));
    dlg->catalogue().setFiltered(true);
    dlg->TitlePanel->setText(QString::fromUtf8(offer->title));
    project.PickText = current;
    project.PickOK = 0;
    dlg->exec();
    // PickText is returned only when PickOK reads 1 after the dialog closes; any other value gives
    // nothing.
    if (project.PickOK == 1) return project.PickText;
    return std::nullopt;
}

}  // namespace ravelo::gui
