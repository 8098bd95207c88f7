#include "pick_list_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace lz::ui::qt {
namespace {

// A combo box named by its accessible name, its current item as its value and
// its opened list as its one child, where a screen reader finds the items.
class NamedPickList final : public QAccessibleWidget {
public:
    explicit NamedPickList(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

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

}  // namespace lz::ui::qt
