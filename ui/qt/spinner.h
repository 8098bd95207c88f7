#pragma once

#include <QWidget>

class QToolButton;

namespace lz::ui::qt {

// A 调节器: two arrow buttons one above the other that hold no value and belong
// to no edit box. Each press, and each repeat while an arrow is held down,
// reports one step: +1 for the upper arrow, -1 for the lower.
class Spinner final : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr);

signals:
    void arrowPressed(int step);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace lz::ui::qt
