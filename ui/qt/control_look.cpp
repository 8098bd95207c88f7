#include "control_look.h"

#include <map>
#include <tuple>

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include "gbk_text.h"
#include "xp_palette.h"

namespace lz::ui::qt {
namespace {

// One font object for each face, height and weight, shared by the controls
// that use it: the face is resolved once, not again for every control.
const QFont& templateFont(const Font& font, int pixelHeight) {
    // Kept for the process's life, past the application object's.
    static auto& fonts = *new std::map<std::tuple<Text, int, int>, QFont>;
    const auto key = std::make_tuple(font.face, pixelHeight, font.weight);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    QFont f(fromGbk(font.face));
    f.setPixelSize(pixelHeight);
    f.setWeight(static_cast<QFont::Weight>(font.weight));
    return fonts.emplace(key, f).first->second;
}

bool isEditable(ControlKind kind) {
    return kind == ControlKind::EditBox || kind == ControlKind::ComboBox;
}

}  // namespace

void applyLook(QWidget& widget, const ControlStep& step) {
    const ControlTemplate& tmpl = *step.control;
    if (tmpl.font) widget.setFont(templateFont(*tmpl.font, step.fontHeight));

    QPalette palette = widget.palette();
    const QColor text = xp::colour(tmpl.textColour.value_or(Rgb{0, 0, 0}));
    // Disabled controls keep the style's grey text.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
    }

    // The window colour is the application palette's, whatever the style.
    const QColor window = QApplication::palette().color(QPalette::Window);
    const QColor background = tmpl.background ? xp::colour(*tmpl.background) : window;
    // Edit and combo boxes draw their field in Base, other kinds their background in Window.
    palette.setColor(isEditable(tmpl.kind) ? QPalette::Base : QPalette::Window, background);
    widget.setPalette(palette);
}

}  // namespace lz::ui::qt
