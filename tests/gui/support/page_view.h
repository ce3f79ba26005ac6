#pragma once
// What a page shows, as one map from a key to a text: every control's value, caption, list items
// and hint, whether it is hidden or disabled by its own setting, each tab's caption and whether it
// is shown, and every cell and column caption of every grid. A control is keyed by its object name
// ("CombHosiki", "CombHosiki.items", "GpBoxJSuiso.visible", "MutiMOGrid34[3,1]"); a control without
// a name by the nearest named control above it, its class and its place ("GroupBox7/QLabel#2").
// Taken before and after an action, it shows everything the action changed on the page.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <map>
#include <utility>
#include <vector>

#include "gui/controls/ft_combo.h"
#include "gui/controls/mutimo_string_grid.h"
#include "gui/controls/sa_num_edit.h"

namespace ravelo::testing {

using PageView = std::map<QString, QString>;
// The keys an action sets and the texts they then hold.
using ViewChanges = std::vector<std::pair<QString, QString>>;

namespace detail {

inline QString onOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// The values of one control under `key` (its own; children are walked by viewOf).
inline void viewControl(QWidget* w, const QString& key, PageView& v) {
    // A page of a tab widget is hidden and shown with its tab: its tab says that.
    if (!qobject_cast<QStackedWidget*>(w->parentWidget()))
        v[key + ".visible"] = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)
                                  ? QStringLiteral("hidden")
                                  : QStringLiteral("shown");
    v[key + ".enabled"] = w->testAttribute(Qt::WA_ForceDisabled) ? QStringLiteral("disabled")
                                                                 : QStringLiteral("enabled");
    if (!w->toolTip().isEmpty() || !w->statusTip().isEmpty())
        v[key + ".hint"] = w->toolTip() + QStringLiteral(" | ") + w->statusTip();

    if (auto* l = qobject_cast<QLabel*>(w)) {
        v[key] = l->text();
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        v[key + ".title"] = g->title();
        if (g->isCheckable()) v[key] = onOff(g->isChecked());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        v[key + ".text"] = b->text();
        if (b->isCheckable()) v[key] = onOff(b->isChecked());
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        v[key] = QString::number(cb->currentIndex());
        QStringList items;
        for (int i = 0; i < cb->count(); ++i) items << cb->itemText(i);
        v[key + ".items"] = items.join(QLatin1Char('|'));
    } else if (auto* ft = qobject_cast<TFtCombo*>(w)) {
        v[key] = QString::number(ft->ItemIndex());
        v[key + ".text"] = ft->Text();
        v[key + ".items"] = ft->Items().join(QLatin1Char('|'));
    } else if (auto* n = qobject_cast<TSaNumEdit*>(w)) {
        v[key] = n->Text();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        v[key] = e->text();
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        v[key] = s->text();
    } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
        v[key + ".current"] = QString::number(t->currentIndex());
        for (int i = 0; i < t->count(); ++i) {
            const QString tab = key + QStringLiteral(".tab%1").arg(i);
            v[tab + ".visible"] =
                t->isTabVisible(i) ? QStringLiteral("shown") : QStringLiteral("hidden");
            v[tab + ".text"] = t->tabText(i);
        }
    } else if (auto* grid = qobject_cast<TMutiMOStringGrid*>(w)) {
        v[key + ".size"] = QStringLiteral("%1x%2").arg(grid->colCount()).arg(grid->rowCount());
        v[key + ".editing"] = onOff(grid->options() & goEditing);
        for (int c = 0; c < grid->colCount(); ++c) {
            v[key + QStringLiteral(".caption%1").arg(c)] =
                QString::fromStdString(grid->gridColumn(c).caption);
            for (int r = 0; r < grid->rowCount(); ++r)
                v[key + QStringLiteral("[%1,%2]").arg(c).arg(r)] =
                    QString::fromStdString(grid->cell(c, r));
        }
    }
}

// A control whose parts are not controls of the page (a combo's list, a grid's editor).
inline bool whole(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const TFtCombo*>(w) ||
           qobject_cast<const TSaNumEdit*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const TMutiMOStringGrid*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

inline void viewTree(QWidget* parent, const QString& parentKey, PageView& v,
                     std::map<QString, int>& used) {
    std::map<QString, int> unnamed;  // per class, among the unnamed children of `parent`
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        const QString name = w->objectName();
        QString key;
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) {
            const int n = ++used[name];
            key = n == 1 ? name : name + QStringLiteral("#%1").arg(n);
        } else {
            const QString cls = QString::fromLatin1(w->metaObject()->className());
            key = parentKey + QLatin1Char('/') + cls + QLatin1Char('#') +
                  QString::number(++unnamed[cls]);
        }
        viewControl(w, key, v);
        if (!whole(w)) viewTree(w, key, v, used);
    }
}

}  // namespace detail

// The ".hint" value of a control whose hint is `text` in both places (tooltip and status bar).
inline QString bothTips(const char* text) {
    const QString t = QString::fromUtf8(text);
    return t + QStringLiteral(" | ") + t;
}

inline PageView viewOf(QWidget* page) {
    PageView v;
    std::map<QString, int> used;
    detail::viewTree(page, page->objectName(), v, used);
    return v;
}

// How `after` differs from `before` with `changes` applied, one line a key; empty when it is that.
inline QStringList viewMismatch(const PageView& before, const PageView& after,
                                const ViewChanges& changes) {
    PageView expected = before;
    for (const auto& [key, value] : changes) expected[key] = value;
    QStringList out;
    auto text = [](const PageView& m, const QString& k) {
        auto it = m.find(k);
        return it == m.end() ? QStringLiteral("(none)")
                             : QLatin1Char('"') + it->second + QLatin1Char('"');
    };
    std::map<QString, int> keys;
    for (const auto& kv : expected) keys[kv.first];
    for (const auto& kv : after) keys[kv.first];
    for (const auto& kv : keys) {
        const QString& k = kv.first;
        const QString e = text(expected, k), a = text(after, k);
        if (e != a)
            out << QStringLiteral("%1: expected %2, got %3 (before %4)")
                       .arg(k, e, a, text(before, k));
    }
    return out;
}

}  // namespace ravelo::testing
