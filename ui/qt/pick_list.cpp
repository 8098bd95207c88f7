#include "pick_list.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>

#include "gbk_text.h"

namespace lz::ui::qt {
namespace {

class TallerRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 1);
    }
};

}  // namespace

QComboBox* makePickList(const ControlTemplate& tmpl, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setItemDelegate(new TallerRows(list));
    for (const Item& item : tmpl.items) list->addItem(fromGbk(item.text), item.value);
    list->setCurrentIndex(tmpl.selection < list->count() ? tmpl.selection : -1);

    // The template's total covers the closed box and the opened list: the list
    // shows as many rows as fit below the box.
    const int listHeight = std::max(tmpl.height, kPickListTotalHeight) - tmpl.height;
    const int rowHeight = std::max(1, list->view()->sizeHintForRow(0));
    list->setMaxVisibleItems(std::max(1, listHeight / rowHeight));
    return list;
}

int pickListValueAt(const QComboBox& list, int index) {
    if (index < 0 || index >= list.count()) return -1;
    return list.itemData(index).toInt();
}

}  // namespace lz::ui::qt
