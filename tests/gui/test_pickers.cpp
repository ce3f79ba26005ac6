// The catalogue pickers on a copy of the default catalogues: what they list, where they stand,
// what OK and Cancel leave in the picker exchange and in the catalogue's filter.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <set>

#include "core/model/project.h"
#include "core/pickers/pick_ranges.h"
#include "core/tables/data_module.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/pages/picker_denki.h"
#include "gui/pages/picker_kikai.h"
#include "support/program_support.h"
#include "tests/core/support/recording_ui.h"

using namespace ravelo;
using namespace ravelo::gui;
namespace fs = std::filesystem;

// Each test works on a fresh temporary copy of the default catalogues, opened by a data module
// that reports to a recording user interface, and on a default Project whose Pick fields carry the
// request into a picker dialog and its answer back out.
class TestPickers : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void listsExactlyTheItemsOfTheRange_data();
    void listsExactlyTheItemsOfTheRange();
    void opensOnTheItemOfTheCellOrTheFirst();
    void okWritesTheTargetAndSwitchesTheFilterOff();
    void cancelLeavesTheExchangeAndTheFilter();
    void electricalPickerAndEscape();
    void requestRunsTheWholeExchange();
    void sizeIsBounded();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<RecordingUserInterface> ui_;
    std::unique_ptr<TDM1> dm_;
    // Reset to a default Project in init, so exchange fields set by one test never reach the next.
    Project p_;

    // A page's steps 1..5 for one context.
    void prepare(PickerDialog& d, int mode, int col, PickUse use, const std::string& text) {
        p_.PickMode = mode;
        if (col > 0) {
            p_.PickCol = col;
            p_.PickRow = 1;
        }
        const PickRangeRow* r = findPickRange(mode, col, use);
        QVERIFY(r);
        d.catalogue().setFilter(pickFilter(*r));
        d.catalogue().setFiltered(true);
        d.TitlePanel->setText(QString::fromUtf8(r->title));
        p_.PickText = text;
        p_.PickOK = 0;
    }
    // Each listed cell starts with a four-digit code, so "9032 24号ｵｰﾄ" counts as 9032. A set is
    // used so that neither order nor repeats affect the comparison.
    static std::set<int> listed(PickerDialog& d) {
        std::set<int> codes;
        const int n = d.HVMutiDBGrid1->model()->rowCount();
        for (int i = 0; i < n; ++i) codes.insert(d.HVMutiDBGrid1->cellText(i, 0).left(4).toInt());
        return codes;
    }
};

void TestPickers::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    const fs::path root = ravelo::testing::withDefaultData(*dir_);
    ui_ = std::make_unique<RecordingUserInterface>();
    dm_ = std::make_unique<TDM1>(*ui_);
    // Both OpenGazo and OpenEGazo are called before any dialog is built, because the tests read
    // DSetGazo for the mechanical picker and DSetEGazo for the electrical one.
    dm_->bindAndOpen(root);
    dm_->OpenGazo(1);
    dm_->OpenEGazo(1);
    p_ = Project();
}

void TestPickers::cleanup() {
    // The data module was built on a reference to ui_, so it is released before ui_, and both are
    // released before the directory holding their files.
    dm_.reset();
    ui_.reset();
    dir_.reset();
}

// Each row gives a mode, a column (0 for an edit field, as in mode 361), a use, and the exact
// codes the range must list.
void TestPickers::listsExactlyTheItemsOfTheRange_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("use");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("heater grid, housing")
        << 36 << 2 << int(PickUse::Housing)
        << QList<int>{9011, 9012, 9021, 9022, 9023, 9031, 9032, 9033, 9041, 9042, 9043, 9044, 9051};
    QTest::newRow("heater edit, offices")
        << 361 << 0 << int(PickUse::Offices)
        << QList<int>{9051, 9052, 9061, 9062, 9063, 9065, 9066, 9067};
    QTest::newRow("office air-conditioners: single codes only, \"none\" first")
        << 44 << 9 << int(PickUse::Any)
        << QList<int>{9400, 9410, 9420, 9430, 9440, 9450, 9460, 9470, 9480};
    QTest::newRow("toilet fan") << 43 << 4 << int(PickUse::Any)
                                << QList<int>{9831, 9832, 9833, 9841, 9842};
    QTest::newRow("slop sink") << 31 << 8 << int(PickUse::Any)
                               << QList<int>{8201, 8202, 8203, 8204};
    QTest::newRow("plant room lighting, offices")
        << 53 << 3 << int(PickUse::Offices)
        << QList<int>{2011, 2012, 2013, 2014, 2015, 2016, 2022, 2023};
    QTest::newRow("kitchen lighting")
        << 51 << 7 << int(PickUse::Any) << QList<int>{1511, 1512, 1513, 1514, 1515, 1516, 1517};
}

void TestPickers::listsExactlyTheItemsOfTheRange() {
    QFETCH(int, mode);
    QFETCH(int, col);
    QFETCH(int, use);
    QFETCH(QList<int>, codes);
    std::unique_ptr<PickerDialog> d;
    // Electrical modes are shown by TFm_De and all other modes by TFm_Ki; both are used through
    // PickerDialog.
    if (isElectricalPickMode(mode))
        d = std::make_unique<TFm_De>(p_, *dm_);
    else
        d = std::make_unique<TFm_Ki>(p_, *dm_);
    prepare(*d, mode, col, PickUse(use), "");
    d->show();
    QCOMPARE(listed(*d), std::set<int>(codes.begin(), codes.end()));
    // Besides listing exactly the range, the dialog opens on the first grid row.
    QCOMPARE(d->HVMutiDBGrid1->currentGridRow(), 0);
}

void TestPickers::opensOnTheItemOfTheCellOrTheFirst() {
    // Only a text whose code lies in the range opens the dialog on that item (9032). An empty
    // text, a blank, or a code outside the range (9099) falls back to the range's first item,
    // 9011. Showing the dialog never fills PickCode.
    for (const char* text : {"9032 24号ｵｰﾄ", "", " ", "9099 無い"}) {
        TFm_Ki d(p_, *dm_);
        prepare(d, 36, 2, PickUse::Housing, text);
        d.show();
        const int want = QByteArray(text).startsWith("9032") ? 9032 : 9011;
        QCOMPARE(dm_->DSetGazo.field("Code").asInteger(), want);
        QCOMPARE(d.HVMutiDBGrid1->cellText(d.HVMutiDBGrid1->currentGridRow(), 0).left(4).toInt(),
                 want);
        QCOMPARE(d.windowTitle(), QStringLiteral(" ガス給湯機・電気温水器 "));
        QCOMPARE(QString::fromStdString(p_.PickCode), QString());
        d.close();
    }
}

void TestPickers::okWritesTheTargetAndSwitchesTheFilterOff() {
    {
        TFm_Ki d(p_, *dm_);
        // For mode 431 the current item comes from KuchoRec.WCFanText. FanText[1] is set as a
        // decoy, and it must stay untouched after OK.
        p_.KuchoRec.FanText[1] = "9811 先の";
        p_.KuchoRec.WCFanText = "9832 今の";
        prepare(d, 431, 0, PickUse::Any, "");
        d.show();
        QCOMPARE(dm_->DSetGazo.field("Code").asInteger(), 9832);  // from the record, not PickText
        // Moving to the first row before OK shows that OK writes the current row's Name, not the
        // item the dialog opened on.
        dm_->DSetGazo.first();
        const std::string name = dm_->DSetGazo.field("Name").asString();
        QCOMPARE(QString::fromStdString(name), QStringLiteral("9831 天井扇365m3/h"));
        QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        QCOMPARE(p_.PickOK, 1);
        QCOMPARE(p_.KuchoRec.WCFanText, name);
        QCOMPARE(p_.PickText, name);
        QCOMPARE(p_.KuchoRec.FanText[1], std::string("9811 先の"));
        QVERIFY(!dm_->DSetGazo.filtered());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    {
        TFm_Ki d(p_, *dm_);
        prepare(d, 36, 2, PickUse::Housing, "9032 24号ｵｰﾄ");
        // PickRow is changed after prepare, so OK writes cell (2, 4) of MutiMOGrid36 instead of
        // row 1.
        p_.PickRow = 4;
        d.show();
        QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        QCOMPARE(p_.MutiMOGrid36.cell(2, 4), std::string("9032 24号ｵｰﾄ"));
        QCOMPARE(p_.PickText, std::string("9032 24号ｵｰﾄ"));
    }
    {
        // A mode the dialog does not know writes nothing, yet the filter goes off.
        TFm_Ki d(p_, *dm_);
        prepare(d, 36, 2, PickUse::Housing, "9032 24号ｵｰﾄ");
        // The mode is changed after prepare, so the filter still comes from mode 36. The unknown
        // mode 52 gives an empty title, leaves PickOK at 0 and PickText as it was, but OK still
        // turns the filter off.
        p_.PickMode = 52;
        d.show();
        QCOMPARE(d.windowTitle(), QString());
        QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        QCOMPARE(p_.PickOK, 0);
        QCOMPARE(p_.PickText, std::string("9032 24号ｵｰﾄ"));
        QVERIFY(!dm_->DSetGazo.filtered());
    }
    {
        // An empty range: OK gives an empty Name.
        TFm_Ki d(p_, *dm_);
        prepare(d, 331, 0, PickUse::Any, "");
        // A Code range of 100 to 200 replaces the range's filter and leaves no rows. OK then
        // writes an empty Name over KiguText[1] and sets PickOK to 1.
        dm_->DSetGazo.setFilter(TableFilter::range("Code", 100, 200));
        p_.KyuhaiRec.KiguText[1] = "8511 x";
        d.show();
        QCOMPARE(d.HVMutiDBGrid1->model()->rowCount(), 0);
        QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        QCOMPARE(p_.PickOK, 1);
        QCOMPARE(p_.KyuhaiRec.KiguText[1], std::string());
    }
}

void TestPickers::cancelLeavesTheExchangeAndTheFilter() {
    TFm_Ki d(p_, *dm_);
    p_.KyuhaiRec.KiguText[1] = "8512 元";
    prepare(d, 331, 0, PickUse::Any, "8512 元");
    d.show();
    // Moving the data set before Cancel shows that Cancel takes nothing from the current row and
    // leaves the filter on.
    dm_->DSetGazo.next();
    QTest::mouseClick(d.BitBtnCancel, Qt::LeftButton);
    QCOMPARE(p_.PickOK, 0);
    QCOMPARE(p_.PickText, std::string("8512 元"));
    QCOMPARE(p_.KyuhaiRec.KiguText[1], std::string("8512 元"));
    QVERIFY(dm_->DSetGazo.filtered());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // Esc cancels the mechanical picker.
    TFm_Ki e(p_, *dm_);
    prepare(e, 331, 0, PickUse::Any, "");
    e.show();
    QTest::keyClick(&e, Qt::Key_Escape);
    QVERIFY(!e.isVisible());
    QCOMPARE(p_.PickOK, 0);
}

void TestPickers::electricalPickerAndEscape() {
    TFm_De d(p_, *dm_);
    p_.DenkiRec.LightSK1 = "2113 x";
    prepare(d, 531, 0, PickUse::Any, "");
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral(" 照明器具(共用) "));
    QCOMPARE(d.TextDe()->text(), QStringLiteral("廊下･ﾎｰﾙ等 照明"));
    QCOMPARE(dm_->DSetEGazo.field("Code").asInteger(), 2113);
    QVERIFY(d.DBImage1->pixmap().isNull() == false);
    QVERIFY(d.DBTextSiyo->text().startsWith(QStringLiteral("名称 ：")));
    // Escape does not close the electrical picker; it stays visible until OK.
    QTest::keyClick(&d, Qt::Key_Escape);  // no cancel button on this one
    QVERIFY(d.isVisible());
    // A screenshot is saved only when RAVELO_SHOTS names a directory.
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        d.grab().save(qEnvironmentVariable("RAVELO_SHOTS") + QStringLiteral("/picker_denki.png"));
    QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
    QCOMPARE(p_.PickOK, 1);
    QVERIFY(p_.DenkiRec.LightSK1.starts_with("2113 "));
    QVERIFY(!dm_->DSetEGazo.filtered());
}

void TestPickers::requestRunsTheWholeExchange() {
    // OK on the dialog the request shows.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<PickerDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->BitBtnOK->click();
    });
    // Mode 36, column 2, row 3: on OK, requestPick returns the picked text, writes it into that
    // cell and turns the filter off.
    auto got = requestPick(p_, *dm_, 36, 2, 3, PickUse::Housing, "9032 24号ｵｰﾄ", nullptr);
    QVERIFY(got);
    QCOMPARE(QString::fromStdString(*got), QStringLiteral("9032 24号ｵｰﾄ"));
    QCOMPARE(p_.MutiMOGrid36.cell(2, 3), std::string("9032 24号ｵｰﾄ"));
    QVERIFY(!dm_->DSetGazo.filtered());
    // Cancel: nothing back, filter stays.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<PickerDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->TitlePanel->text(), QStringLiteral("(用途-2) ｴｱｺﾝ機種"));
        d->BitBtnCancel->click();
    });
    // On Cancel, requestPick returns no value and the filter stays on.
    QVERIFY(!requestPick(p_, *dm_, 44, 9, 1, PickUse::Any, "", nullptr));
    QVERIFY(dm_->DSetGazo.filtered());
    // A cell that offers nothing shows no dialog.
    QVERIFY(!requestPick(p_, *dm_, 31, 1, 1, PickUse::Any, "", nullptr));
}

void TestPickers::sizeIsBounded() {
    TFm_Ki d(p_, *dm_);
    // The mechanical picker is bounded between 500×298 and 510×300, and resizing outside those
    // limits is clamped to them.
    QCOMPARE(d.minimumSize(), QSize(500, 298));
    QCOMPARE(d.maximumSize(), QSize(510, 300));
    d.resize(400, 200);
    QCOMPARE(d.size(), QSize(500, 298));
    d.resize(800, 600);
    QCOMPARE(d.size(), QSize(510, 300));
}

// QTEST_MAIN creates the application and runs every slot, with init and cleanup around each one.
QTEST_MAIN(TestPickers)
#include "test_pickers.moc"
