#include "pick_list.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QStyledItemDelegate>

#include "gbk_text.h"
#include "pick_list_accessible.h"

namespace lz::ui::qt {
namespace {

class TallerRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 1);
    }
};

// The opened list (a view, its delegate and the popup frame) is built the
// first time it opens: most lists of a window are never opened, and each
// view built at start costs memory for the whole run.
// A class of its own, so that its accessible interface is asked for by its
// own class name first, before Qt's interface for any combo box.
class PickList final : public QComboBox {
    Q_OBJECT
public:
    PickList(int listHeight, QWidget* parent) : QComboBox(parent), listHeight_(listHeight) {
        connect(this, &QComboBox::currentIndexChanged, this, [this] { announceCurrentItem(this); });
    }

    void showPopup() override {
        if (listHeight_ > 0) {
            setItemDelegate(new TallerRows(this));
            // As many rows as fit below the box.
            const int rowHeight = std::max(1, view()->sizeHintForRow(0));
            setMaxVisibleItems(std::max(1, listHeight_ / rowHeight));
            listHeight_ = 0;
        }
        QComboBox::showPopup();
    }

protected:
    // QComboBox builds the opened list to hand it a new style or font; one not
    // built yet takes them when it is.
    void changeEvent(QEvent* event) override {
        const bool restyle =
            event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange;
        if (restyle && listHeight_ > 0) {
            QWidget::changeEvent(event);  // NOLINT(bugprone-parent-virtual-call)
            return;
        }
        QComboBox::changeEvent(event);
    }

private:
    int listHeight_;  // 0 once the opened list is built
};

}  // namespace

QComboBox* makePickList(const ControlStep& step, QWidget* parent) {
    const ControlTemplate& tmpl = *step.control;
    // The created height covers the closed box and the opened list.
    const int listHeight = step.createdHeight - step.rect.height;
    installPickListAccessible();
    auto* list = new PickList(std::max(1, listHeight), parent);
    list->setEditable(false);
    list->setInsertPolicy(QComboBox::NoInsert);
    for (const Item& item : tmpl.items) list->addItem(fromGbk(item.text), item.value);
    list->setCurrentIndex(tmpl.selection < list->count() ? tmpl.selection : -1);
    return list;
}

}  // namespace lz::ui::qt

#include "pick_list.moc"
