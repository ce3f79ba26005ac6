// Key chords type nothing into any kind of field: Alt with a letter reaches the window's mnemonic
// (印刷(P)) or does nothing, and a Ctrl chord that is not an editing key types nothing; the editing
// chords go on working. Each field kind of the program, with and without its editor open.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/tables/data_module.h"
#include "gui/controls/ft_combo.h"
#include "gui/controls/hv_muti_db_grid.h"
#include "gui/controls/inplace_edit.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/number_keys.h"
#include "gui/controls/sa_num_edit.h"
#include "gui/shell/application.h"

using namespace ravelo;

class TestKeyChords : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> form;
    std::unique_ptr<Table> table;
    QPushButton* print = nullptr;
    int printed = 0;
    TMutiMOStringGrid* sgrid = nullptr;
    THVMutiDBGrid* dgrid = nullptr;
    QLineEdit* line = nullptr;
    TSaNumEdit* number = nullptr;
    TFtCombo* combo = nullptr;
    QSpinBox* spin = nullptr;

    // Each key goes to whichever widget has focus at that moment, so once the first key opens a
    // cell's editor, the rest are typed into that editor; toLatin1 is enough because the keys used
    // are only "abc", "12" or nothing.
    static void type(const QString& keys) {
        for (const QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

  private slots:
    void init();
    // The form, and with it the data grid that holds table.get(), is destroyed before the table,
    // so the grid never outlives the data set it points at.
    void cleanup() {
        form.reset();
        table.reset();
    }
    void chordsTypeNothing_data();
    void chordsTypeNothing();
};

void TestKeyChords::init() {
    table = std::make_unique<Table>("DSetUchiPi", breakdownFields(), "No");
    table->createDataSet();
    std::vector<Value> v(breakdownFields().size());
    v[uNo] = Value::integer(1);
    v[uMei] = Value::text("給水設備");
    // If the single record cannot be appended, init fails; first() then makes it current, so the
    // data grid's row 0 shows it.
    QVERIFY(table->appendRecord(v));
    table->first();

    form = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(form.get());
    // The & makes P this button's mnemonic; the test expects Alt+P to click it exactly once,
    // counted in printed, which starts each data row at zero.
    print = new QPushButton(QStringLiteral("印刷(&P)"), form.get());
    printed = 0;
    connect(print, &QPushButton::clicked, this, [this] { ++printed; });
    sgrid = new TMutiMOStringGrid(form.get());
    GridData& d = sgrid->data();
    d.setColCount(3);
    d.setRowCount(3);
    d.column(1).setCaption("名称");
    // Column 2 takes integers and is the "number cell" case; column 1 is the text case.
    d.column(2).dataType = InputDataType::Integer;
    d.column(2).setCaption("台数");
    dgrid = new THVMutiDBGrid(form.get());
    std::vector<TDBGridColumn> cols(2);
    cols[0].fieldName = "mei";
    cols[0].width = 120;
    cols[1].fieldName = "tan";
    cols[1].width = 80;
    // Only column 1 ("tan") gets number keys, so it is the data grid's number cell and column 0
    // ("mei") its text cell.
    cols[1].numberKeys = true;
    dgrid->setColumns(cols);
    dgrid->setDataSet(table.get());
    line = new QLineEdit(form.get());
    number = new TSaNumEdit(form.get());
    combo = new TFtCombo(form.get());
    // The items begin with p and x, the letters of the chords sent, so they are the letters a
    // leaked chord would bring into the field.
    combo->setItems({QStringLiteral("pa"), QStringLiteral("xb")});
    spin = new QSpinBox(form.get());
    spin->setRange(0, 999);
    judgeSpinBoxEdits(spin);
    for (QWidget* w :
         std::initializer_list<QWidget*>{print, sgrid, dgrid, line, number, combo, spin})
        layout->addWidget(w);
    form->resize(400, 520);
    form->show();
    form->activateWindow();
    // Mnemonics and key clicks need the form to be the active window; if it never becomes active,
    // init fails.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestKeyChords::chordsTypeNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    for (const char* field :
         {"string grid text cell", "string grid number cell", "string grid not in edit",
          "data grid text cell", "data grid number cell", "data grid not in edit", "line edit",
          "number edit", "combo box", "spin box"}) {
        // For example, "data grid number cell" contains neither "text" nor "not in edit", so it
        // gets "12"; "line edit" gets "abc"; both "not in edit" rows get no keys and only check
        // the chords.
        const bool text = QByteArray(field).contains("text") || QByteArray(field) == "line edit" ||
                          QByteArray(field) == "combo box";
        const bool idle = QByteArray(field).contains("not in edit");
        QTest::newRow(field) << QString::fromLatin1(field)
                             << (idle   ? QString()
                                 : text ? QStringLiteral("abc")
                                        : QStringLiteral("12"));
    }
}

// The field focused (a grid's cell clicked), its keys typed, then Alt+P, Alt+X, Ctrl+P, Ctrl+K and
// Meta+X: the field shows what was typed and nothing more, and Alt+P clicked 印刷(P) once; Ctrl+A
// and Backspace then edit as before.
void TestKeyChords::chordsTypeNothing() {
    QFETCH(QString, field);
    QFETCH(QString, keys);
    auto clickAt = [](QWidget* w, QPoint p) { QTest::mouseClick(w, Qt::LeftButton, {}, p); };
    // What the field shows: an open editor's text, else the current cell's value.
    std::function<QString()> shown;
    if (field.startsWith(QLatin1String("string grid"))) {
        const int col = field.contains(QLatin1String("number")) ? 2 : 1;
        // The click opens the grid at row 1 of the chosen column, the same cell that shown reads
        // when no editor is visible.
        clickAt(sgrid->viewport(), sgrid->cellRect(col, 1).center());
        shown = [this, col] {
            TInplaceEdit3D* e = sgrid->inplaceEditor();
            return e && e->isVisible() ? e->text() : QString::fromStdString(sgrid->cell(col, 1));
        };
    } else if (field.startsWith(QLatin1String("data grid"))) {
        const int col = field.contains(QLatin1String("number")) ? 1 : 0;
        clickAt(dgrid->viewport(), dgrid->visualRect(dgrid->model()->index(0, col)).center());
        shown = [this, col] {
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // While the grid's editor is shown, the focused QLineEdit is taken to be that editor;
            // otherwise row 0's cell text is read.
            return dgrid->editorShown() && e ? e->text() : dgrid->cellText(0, col);
        };
    } else if (field == QLatin1String("line edit")) {
        clickAt(line, line->rect().center());
        shown = [this] { return line->text(); };
    } else if (field == QLatin1String("number edit")) {
        clickAt(number, number->rect().center());
        shown = [this] { return number->Text(); };
    } else if (field == QLatin1String("combo box")) {
        clickAt(combo->TextEdit(), combo->TextEdit()->rect().center());
        shown = [this] { return combo->Text(); };
    } else {
        // The click lands 4 px from the left at mid-height, inside the text part of the spin box.
        clickAt(spin, QPoint(4, spin->height() / 2));
        shown = [this] { return spin->text(); };
    }
    QVERIFY(QApplication::focusWidget());
    type(keys);
    const QString typed = shown();
    // The check is contains rather than equality, because the field may hold text before anything
    // is typed.
    QVERIFY2(typed.contains(keys), qPrintable(typed));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    // QTRY polls until the count reaches 1 or the wait times out.
    QTRY_COMPARE(printed, 1);  // the button's click is animated
    QCOMPARE(shown(), typed);
    using Chord = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    for (const auto& [key, mods] :
         {Chord{Qt::Key_X, Qt::AltModifier}, Chord{Qt::Key_P, Qt::ControlModifier},
          Chord{Qt::Key_K, Qt::ControlModifier}, Chord{Qt::Key_X, Qt::MetaModifier},
          Chord{Qt::Key_B, Qt::AltModifier | Qt::ShiftModifier}}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        // A 1 ms wait lets posted events run before the field is read, so late effects of the
        // chord are seen.
        QTest::qWait(1);
        QVERIFY2(
            shown() == typed,
            qPrintable(QStringLiteral("%1 after %2")
                           .arg(shown(), QKeySequence(QKeyCombination(mods, key)).toString())));
    }
    // None of the other chords may click the button, so the count is still 1.
    QCOMPARE(printed, 1);
    // Rows that typed nothing have nothing to erase, so the editing check is skipped for them.
    if (keys.isEmpty()) return;
    // The editing chords still edit: all selected, then erased.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    // After Ctrl+A and Backspace, none of the typed keys may be left.
    QVERIFY2(!shown().contains(keys), qPrintable(shown()));
}

int main(int argc, char** argv) {
    // The program's application object must exist before any widget is made; qExec runs init and
    // cleanup around each data row.
    gui::RaveloApplication app(argc, argv);
    TestKeyChords t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_key_chords.moc"
