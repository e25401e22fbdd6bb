/*
 * Sets a widget's property from JSON by its name. Each kind of widget has a table from property
 * names to small functions, and SetWidgetProperty tries the tables in turn through TrySet until
 * one accepts the name for that widget. The chosen function receives a Value, which converts the
 * JSON to whatever type the property needs. A new property takes one more row, and a new table
 * must also be listed in SetWidgetProperty.
 */
#include "platform/ui/packages/widget_properties.h"

#include <map>

#include "platform/ui/packages/package_values.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/image_widget.h"
#include "platform/ui/widgets/progress_bar.h"
#include "platform/ui/widgets/shape_widget.h"
#include "platform/ui/widgets/text_field.h"

namespace tavro {
namespace {

/// A property's value, read as the type that is asked for.
struct Value {
    template <class T>
    T As() const {
        // The property's name serves as the path, so a value of the wrong type raises an error
        // that names the property.
        return ReadPackageValue<T>(Source, Property);
    }

    // The field's own type decides how the JSON is read: a Color field takes "#rrggbb", a
    // described enum takes a name, and changing a field's type changes what packages must write.
    template <class T>
    void Into(T& field) const {
        field = As<T>();
    }

    // Refers to the caller's JSON without copying it, so a setter must not keep a Value beyond its
    // call.
    const Json& Source;
    std::string_view Property;
};

// Plain function pointers, so the lambdas in the tables cannot capture anything. The keys view
// string literals, which last as long as the program.
template <class Kind>
using Setters = std::map<std::string_view, void (*)(Kind&, Value)>;

// Tried for every widget. "Width" and "Height" each pass the other dimension on as it stands, so
// they may come in either order: from 10 by 20, a width of 50 asks for 50 by 20. Properties with a
// Set function go through it rather than to a field. "Text" and "Icon" are here because any widget
// may be given them, though WidgetBuilder holds them back until the children are there.
const Setters<Widget> CommonSetters{
    {"Name", [](Widget& widget, Value value) { value.Into(widget.Name); }},
    {"X", [](Widget& widget, Value value) { value.Into(widget.Position.x); }},
    {"Y", [](Widget& widget, Value value) { value.Into(widget.Position.y); }},
    {"Width", [](Widget& widget, Value value) { widget.SetSize({value.As<float>(), widget.Size().y}); }},
    {"Height", [](Widget& widget, Value value) { widget.SetSize({widget.Size().x, value.As<float>()}); }},
    {"PivotX", [](Widget& widget, Value value) { value.Into(widget.Pivot.x); }},
    {"PivotY", [](Widget& widget, Value value) { value.Into(widget.Pivot.y); }},
    {"PivotIsAnchor", [](Widget& widget, Value value) { value.Into(widget.PivotIsAnchor); }},
    {"Scale", [](Widget& widget, Value value) { widget.Scale = Vector2(value.As<float>()); }},
    {"Rotation", [](Widget& widget, Value value) { value.Into(widget.Rotation); }},
    {"Alpha", [](Widget& widget, Value value) { value.Into(widget.Alpha); }},
    {"Tint", [](Widget& widget, Value value) { value.Into(widget.Tint); }},
    {"Visible", [](Widget& widget, Value value) { value.Into(widget.Visible); }},
    {"Touchable", [](Widget& widget, Value value) { value.Into(widget.Touchable); }},
    {"SortingOrder", [](Widget& widget, Value value) { widget.SetSortingOrder(value.As<int32_t>()); }},
    {"RelationX", [](Widget& widget, Value value) { value.Into(widget.Relation.X); }},
    {"RelationY", [](Widget& widget, Value value) { value.Into(widget.Relation.Y); }},
    {"Text", [](Widget& widget, Value value) { widget.SetText(value.As<std::string>()); }},
    {"Icon", [](Widget& widget, Value value) { widget.SetIcon(value.As<std::string>()); }},
};

const Setters<WidgetGroup> GroupSetters{
    {"ClipsChildren", [](WidgetGroup& group, Value value) { value.Into(group.ClipsChildren); }},
    {"Opaque", [](WidgetGroup& group, Value value) { value.Into(group.Opaque); }},
};

// The key is "Sound", but what is kept is an address; no sound is looked up at this point.
const Setters<Button> ButtonSetters{
    {"Sound", [](Button& button, Value value) { value.Into(button.SoundUrl); }},
};

// WidgetBuilder's ActsOnContent lists "Value" by name, to set it after the children are added.
// Another property that needs the children has to be listed there too.
const Setters<ProgressBar> ProgressSetters{
    {"Value", [](ProgressBar& bar, Value value) { bar.SetValue(value.As<float>()); }},
};

const Setters<ShapeWidget> ShapeSetters{
    {"Fill", [](ShapeWidget& shape, Value value) { value.Into(shape.Fill); }},
    {"CornerRadius", [](ShapeWidget& shape, Value value) { value.Into(shape.CornerRadius); }},
    {"BorderWidth", [](ShapeWidget& shape, Value value) { value.Into(shape.BorderWidth); }},
    {"BorderColor", [](ShapeWidget& shape, Value value) { value.Into(shape.BorderColor); }},
};

const Setters<ImageWidget> ImageSetters{
    {"Slice", [](ImageWidget& image, Value value) { value.Into(image.Slice); }},
    {"KeepsShape", [](ImageWidget& image, Value value) { value.Into(image.KeepsShape); }},
    {"FillAmount", [](ImageWidget& image, Value value) { value.Into(image.FillAmount); }},
    {"FillFrom", [](ImageWidget& image, Value value) { value.Into(image.FillFrom); }},
};

// The size, colour and stroke keys are the same as in a package's "Fonts" entries, but here they
// change the style of this one text. "Font" takes text and goes through SetFont.
const Setters<TextField> TextSetters{
    {"Font", [](TextField& text, Value value) { text.SetFont(value.As<std::string>()); }},
    {"FontSize", [](TextField& text, Value value) { value.Into(text.Style.Size); }},
    {"Color", [](TextField& text, Value value) { value.Into(text.Style.Color); }},
    {"StrokeWidth", [](TextField& text, Value value) { value.Into(text.Style.StrokeWidth); }},
    {"StrokeColor", [](TextField& text, Value value) { value.Into(text.Style.StrokeColor); }},
    {"Align", [](TextField& text, Value value) { value.Into(text.Align); }},
    {"VerticalAlign", [](TextField& text, Value value) { value.Into(text.VerticalAlign); }},
    {"Wraps", [](TextField& text, Value value) { value.Into(text.Wraps); }},
    {"IsRich", [](TextField& text, Value value) { value.Into(text.IsRich); }},
};

// False means that this table does not apply, because the widget is of another kind or the name is
// not in it, and the search goes on. A known property with a bad value throws instead, so it is
// not mistaken for an unknown one.
template <class Kind>
bool TrySet(const Setters<Kind>& setters, Widget& widget, Value value) {
    // Also succeeds for kinds derived from Kind, which thus take its properties as well as their
    // own.
    auto* ofKind = dynamic_cast<Kind*>(&widget);
    const auto setter = setters.find(value.Property);
    if (!ofKind || setter == setters.end()) return false;
    setter->second(*ofKind, value);
    return true;
}

}  // namespace

void SetWidgetProperty(Widget& widget, std::string_view name, const Json& value) {
    // The fold stops at the first table that sets the property. "Fill" on a ShapeWidget passes
    // over the tables before ShapeSetters, is set there, and the later ones are not tried. Were a
    // name in two tables that both fit a widget, the earlier one in the list would win.
    const auto tryEach = [&](const auto&... setters) { return (TrySet(setters, widget, {value, name}) || ...); };
    if (!tryEach(CommonSetters, GroupSetters, ButtonSetters, ProgressSetters, ShapeSetters, ImageSetters,
                 TextSetters)) {
        throw DataError("the widget '{0}' has no property '{1}'", widget.Name, name);
    }
}

}  // namespace tavro
