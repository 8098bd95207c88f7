#include "pick_list_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace lz::ui::qt {
namespace {

// A combo box named by its accessible name, its current item as its value and
// as its read-only text, and its opened list as its one child, where a screen
// reader finds the items. Orca reads a closed list's current item from its text
// (Qt gives a combo box no selection interface to read it from) and speaks a
// new item when the selected text changes under the focus.
class NamedPickList final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NamedPickList(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->currentText();
        const QString own = QAccessibleWidget::text(t);
        return t == QAccessible::Name && own.isEmpty() ? box()->currentText() : own;
    }

    // The opened list is built here at the earliest, when a screen reader asks.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    // The text: the current item, read only, shown selected as a focused list
    // shows it, so that a screen reader speaks a new item as its new text.
    QString text(int startOffset, int endOffset) const override {
        return box()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
    }
    int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// Asked for the object's own class first: the program's lists are of a class
// of their own, which Qt's factory does not know.
QAccessibleInterface* namedPickList(const QString& className, QObject* object) {
    if (!object || className != QLatin1String(object->metaObject()->className())) return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    // Asked already while the list is made, before it has its name.
    if (!box || box->isEditable()) return nullptr;
    return new NamedPickList(box);
}

}  // namespace

void installPickListAccessible() {
    static const bool installed = (QAccessible::installFactory(namedPickList), true);
    (void)installed;
}

// Only the insertion: a removal of selected text is spoken as such ("selection
// deleted") before the new item.
void announceCurrentItem(QComboBox* box) {
    QAccessibleTextInsertEvent inserted(box, 0, box->currentText());
    QAccessible::updateAccessibility(&inserted);
}

}  // namespace lz::ui::qt
