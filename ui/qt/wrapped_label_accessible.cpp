#include "wrapped_label_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "wrapped_label.h"

namespace lz::ui::qt {
namespace {

class ReadableLabel final : public QAccessibleWidget {
public:
    explicit ReadableLabel(WrappedLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !own.isEmpty()) return own;
        // Read as one paragraph: the line breaks are only where the layout
        // wanted them.
        return static_cast<WrappedLabel*>(widget())->text().simplified();
    }
};

QAccessibleInterface* readableLabel(const QString& className, QObject* object) {
    auto* label = qobject_cast<WrappedLabel*>(object);
    if (!label || className != QLatin1String(WrappedLabel::staticMetaObject.className()))
        return nullptr;
    return new ReadableLabel(label);
}

}  // namespace

void installWrappedLabelAccessible() {
    static const bool installed = (QAccessible::installFactory(readableLabel), true);
    (void)installed;
}

}  // namespace lz::ui::qt
