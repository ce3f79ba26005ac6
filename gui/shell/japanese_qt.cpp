#include "gui/shell/japanese_qt.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <cstring>

#include "gui/controls/window_place.h"

namespace ravelo::gui {

namespace {

const QLocale& japanese() {
    static const QLocale locale(QLocale::Japanese, QLocale::Japan);
    return locale;
}

// The texts of Qt's windows that its Japanese catalogue does not hold: the types of a file list
// (a folder, a link that leads nowhere, a pipe or socket, the root folder).
// Every other text goes on to Qt's own catalogue.
class MissingQtWords : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (!context || !source) return {};
        static const struct {
            const char* context;
            const char* source;
            const char* japanese;
        } words[] = {
            {"QAbstractFileIconProvider", "Folder", "フォルダー"},
            {"QAbstractFileIconProvider", "Shortcut", "ショートカット"},
            {"QAbstractFileIconProvider", "Unknown", "不明"},
            {"QAbstractFileIconProvider", "Drive", "ドライブ"},
        };
        for (const auto& w : words)
            if (std::strcmp(context, w.context) == 0 && std::strcmp(source, w.source) == 0)
                return QString::fromUtf8(w.japanese);
        return {};
    }
};

// The file list of a dialog with its sizes and dates written the Japanese way (the list itself
// writes them in the system's locale, which may be any).
class JapaneseFileList : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == kSizeColumn && !files->isDir(source))
                return japanese().formattedDataSize(files->size(source));
            if (index.column() == kDateColumn) {
                const QDateTime t = files->lastModified(source);
                return t.isValid() ? japanese().toString(t, QStringLiteral("yyyy/MM/dd HH:mm"))
                                   : QString();
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Fits every file dialog as it comes up, before it is placed on the screen.
class FileDialogFitter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous())
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) fitFileDialog(*dialog);
        return false;
    }
};

// Width the dialog needs so that a name keeps room beside the other columns.
constexpr int kDialogWidth = 760;

}  // namespace

void installJapaneseQt(QApplication& app) {
    QLocale::setDefault(japanese());
    // The program's Qt windows all come from Qt's base module: its catalogue is the one needed.
    auto* catalogue = new QTranslator(&app);
    if (catalogue->load(japanese(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(catalogue);
    else
        delete catalogue;
    // Asked before the catalogue (the last installed is asked first); it answers only what the
    // catalogue lacks.
    QApplication::installTranslator(new MissingQtWords(&app));
    app.installEventFilter(new FileDialogFitter(&app));
}

void fitFileDialog(QFileDialog& dialog) {
    if (dialog.property("ravelo_fitted").toBool()) return;
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list) return;  // a dialog of the desktop's own, not Qt's
    dialog.setProperty("ravelo_fitted", true);
    if (!dynamic_cast<JapaneseFileList*>(dialog.proxyModel()))
        dialog.setProxyModel(new JapaneseFileList(&dialog));
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < header->count(); ++c)
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // As wide as that where the screen has room for it, and never larger than the screen, its
    // frame included.
    const QSize fitted =
        fitInAvailableArea(dialog, QSize(std::max(dialog.width(), kDialogWidth), dialog.height()));
    if (fitted != dialog.size()) dialog.resize(fitted);
    keepInAvailableArea(dialog);  // placed for its size before it was widened
}

}  // namespace ravelo::gui
