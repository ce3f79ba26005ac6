/*
 * Gives the data grid a horizontal header that sizes and draws two-line titles. The header's
 * height grows to two text lines as soon as any column caption holds a ';', and each section draws
 * its caption in the grid's title font with that column's horizontal title alignment. The
 * constructor installs this header, then passes the grid's present options back to setGridOptions.
 */
#include "gui/controls/hv_muti_db_grid.h"

#include <QHeaderView>
#include <QPainter>

namespace ravelo {

namespace {

class TwoLineTitles : public QHeaderView {
  public:
    explicit TwoLineTitles(THVMutiDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

  protected:
    // Only the height of the base hint changes. Example: with a 14-pixel title line, captions
    // "Qty" and "Unit;Price" give 2*14+5 = 33; with no ';' in any caption, 14+5 = 19.
    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        const int line = QFontMetrics(grid_->TitleFont()).height();
        bool twoLines = false;
        for (int i = 0; i < count(); ++i)
            if (model()->headerData(i, Qt::Horizontal).toString().contains(';')) twoLines = true;
        s.setHeight((twoLines ? 2 * line : line) + 5);
        return s;
    }

    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        const QPalette& pal = palette();
        paintHeaderSection(*p, rect, pal);
        // A section beyond the grid's column list gets only its background, so column(logical) is
        // reached only with an index inside columns().
        if (logical < 0 || logical >= static_cast<int>(grid_->columns().size())) return;
        const QRect r = rect.adjusted(1, 1, -1, -1);
        const QString caption = model()->headerData(logical, Qt::Horizontal).toString();
        const Qt::Alignment h = grid_->column(logical).titleAlignment & Qt::AlignHorizontal_Mask;
        p->setFont(grid_->TitleFont());
        p->setPen(pal.color(QPalette::ButtonText));
        const int flags = Qt::TextExpandTabs | Qt::TextWordWrap;
        // A two-line caption starts at the top so both lines fit the doubled height; a one-line
        // caption is centred vertically.
        if (caption.contains(';'))
            p->drawText(r, static_cast<int>(h | Qt::AlignTop) | flags,
                        THVMutiDBGrid::titleLines(caption));
        else
            p->drawText(r, static_cast<int>(h | Qt::AlignVCenter) | flags, caption);
    }

  private:
    THVMutiDBGrid* grid_;
};

}  // namespace

THVMutiDBGrid::THVMutiDBGrid(QWidget* parent) : TDBGridEx(parent) {
    setHorizontalHeader(new TwoLineTitles(this));
    setGridOptions(gridOptions());
}

// Only the first ';' becomes a line break: "a;b;c" gives "a" above "b;c", and a caption without
// ';' comes back unchanged.
QString THVMutiDBGrid::titleLines(const QString& caption) {
    const qsizetype at = caption.indexOf(';');
    if (at < 0) return caption;
    return caption.left(at) + "\n" + caption.mid(at + 1);
}

}  // namespace ravelo
