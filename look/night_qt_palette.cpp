#include "look/night_qt_palette.h"

#include "look/night_palette.h"

#include <QColor>

QPalette night_qt_palette()
{
    const Night_palette &n = night_palette();
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, const QString &colour) {
        p.setColor(QPalette::All, role, QColor(colour));
    };
    set(QPalette::Window, n.window);
    set(QPalette::WindowText, n.window_text);
    set(QPalette::Base, n.base);
    set(QPalette::AlternateBase, n.alternate_base);
    set(QPalette::Text, n.text);
    set(QPalette::Button, n.button);
    set(QPalette::ButtonText, n.button_text);
    set(QPalette::BrightText, n.bright_text);
    set(QPalette::Highlight, n.highlight);
    set(QPalette::HighlightedText, n.highlighted_text);
    set(QPalette::Link, n.link);
    set(QPalette::LinkVisited, n.link);
    set(QPalette::ToolTipBase, n.tooltip_base);
    set(QPalette::ToolTipText, n.tooltip_text);
    set(QPalette::PlaceholderText, n.placeholder);
    set(QPalette::Light, n.light);
    set(QPalette::Midlight, n.midlight);
    set(QPalette::Mid, n.mid);
    set(QPalette::Dark, n.dark);
    set(QPalette::Shadow, n.shadow);
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, QColor(n.disabled_text));
    return p;
}
