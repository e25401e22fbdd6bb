/*
 * Registers the value types that scripts calculate with: LFloat and its vector, float vectors,
 * quaternions, rectangles, colours and dates. They are bound by value and show their parts through
 * getters, so a script changes a value by making a new one. Operators are registered under Lua's
 * metamethod names, often in several overloads for different operands. The float vectors share one
 * template, and conversions between the kinds are declared beside the type that they produce or as
 * explicit To methods.
 */
#include "core/date_time.h"
#include "hotupdate/bindings/bindings.h"
#include "math/conversions.h"
#include "platform/engine/vector_math.h"
#include "platform/ui/text/html_parser.h"

// Numbers, vectors, colours and dates. All are immutable in scripts, where assignment would otherwise alias them.

namespace tavro {
namespace {

void BindLFloat(ScriptDomain& domain) {
    // A script integer is accepted wherever an LFloat is expected, thanks to ConvertFrom. No such
    // conversion exists for float, so a fraction has to go through new or another explicit call.
    // The three forms of new take whole units, a float, or a bool followed by a raw value. The
    // second __mul is there because Lua asks the left operand first, so LFloat * LVector2 arrives
    // at this class. With __lt and __le given, Lua answers a > b as b < a and a >= b as b <= a.
    domain.Bind<LFloat>("LFloat")
        .ByValue()
        .ConvertFrom<int32_t>([](int32_t units) { return LFloat(units); })
        .Static("new", [](int64_t units) { return LFloat(units); })
        .Static("new", [](float value) { return LFloat(value); })
        .Static("new", [](bool isUseRawVal, int64_t raw) { return LFloat(isUseRawVal, raw); })
        .Static("Raw", &LFloat::Raw)
        .Constant("zero", LFloat::zero)
        .Constant("one", LFloat::one)
        .Constant("negOne", LFloat::negOne)
        .Constant("half", LFloat::half)
        .Constant("hundred", LFloat::hundred)
        .Constant("EPSILON", LFloat::EPSILON)
        .Constant("MaxValue", LFloat::MaxValue)
        .Constant("MinValue", LFloat::MinValue)
        .Method("ToInt", &LFloat::ToInt)
        .Method("ToLong", &LFloat::ToLong)
        .Method("ToFloat", &LFloat::ToFloat)
        .Method("Floor", &LFloat::Floor)
        .Method("Ceil", &LFloat::Ceil)
        .Method("ToString", &LFloat::ToString)
        .Method("__add", [](LFloat a, LFloat b) { return a + b; })
        .Method("__sub", [](LFloat a, LFloat b) { return a - b; })
        .Method("__mul", [](LFloat a, LFloat b) { return a * b; })
        .Method("__mul", [](LFloat f, LVector2 v) { return f * v; })
        .Method("__div", [](LFloat a, LFloat b) { return a / b; })
        .Method("__unm", [](LFloat a) { return -a; })
        .Method("__eq", [](LFloat a, LFloat b) { return a == b; })
        .Method("__lt", [](LFloat a, LFloat b) { return a < b; })
        .Method("__le", [](LFloat a, LFloat b) { return a <= b; });
}

void BindLVector2(ScriptDomain& domain) {
    // The __mul with the LFloat on the left serves expressions such as 2 * v: a plain number has
    // no metamethod of its own, so Lua turns to the vector's, and the 2 becomes an LFloat by the
    // conversion above. Equality uses the type's own ==, unlike the float vectors below, which use
    // AreClose.
    domain.Bind<LVector2>("LVector2")
        .ByValue()
        .Static("new", [](LFloat x, LFloat y) { return LVector2(x, y); })
        .Static("Raw", &LVector2::Raw)
        .Constant("zero", LVector2::zero)
        .Constant("one", LVector2::one)
        .Property("x", &LVector2::x)
        .Property("y", &LVector2::y)
        .Property("magnitude", &LVector2::magnitude)
        .Property("normalized", &LVector2::normalized)
        .Method("ToVector2", [](LVector2 v) { return ToVector2(v); })
        .Method("ToVector3", [](LVector2 v) { return ToVector3(v); })
        .Method("ToString", &LVector2::ToString)
        .Method("__add", [](LVector2 a, LVector2 b) { return a + b; })
        .Method("__sub", [](LVector2 a, LVector2 b) { return a - b; })
        .Method("__mul", [](LVector2 v, LFloat f) { return v * f; })
        .Method("__mul", [](LFloat f, LVector2 v) { return f * v; })
        .Method("__div", [](LVector2 v, LFloat f) { return v / f; })
        .Method("__unm", [](LVector2 v) { return -v; })
        .Method("__eq", [](LVector2 a, LVector2 b) { return a == b; });
}

/// What the two float vectors have in common.
template <class Vector>
ClassBinder<Vector> BindVector(ScriptDomain& domain, std::string_view name) {
    // Returns the binder, so the caller can go on adding what just one dimension has, such as z or
    // Cross. Vector(0) and Vector(1) fill every component, which makes the constants work for both
    // sizes. sqrMagnitude is the vector's dot product with itself and avoids the square root: (3,
    // 4) gives 25, where magnitude gives 5. Equality goes through AreClose, not ==.
    return domain.Bind<Vector>(name)
        .ByValue()
        .Constant("zero", Vector(0))
        .Constant("one", Vector(1))
        .Static("Dot", [](Vector a, Vector b) { return glm::dot(a, b); })
        .Static("Distance", [](Vector a, Vector b) { return glm::distance(a, b); })
        .Property("x", [](Vector v) { return v.x; })
        .Property("y", [](Vector v) { return v.y; })
        .Property("magnitude", [](Vector v) { return glm::length(v); })
        .Property("sqrMagnitude", [](Vector v) { return glm::dot(v, v); })
        .Property("normalized", &Normalized<Vector>)
        .Method("__add", [](Vector a, Vector b) { return a + b; })
        .Method("__sub", [](Vector a, Vector b) { return a - b; })
        .Method("__mul", [](Vector v, float f) { return v * f; })
        .Method("__mul", [](float f, Vector v) { return f * v; })
        .Method("__div", [](Vector v, float f) { return v / f; })
        .Method("__unm", [](Vector v) { return -v; })
        .Method("__eq", [](Vector a, Vector b) { return AreClose(a, b); });
}

void BindVectors(ScriptDomain& domain) {
    // A Vector3 is accepted where a Vector2 is expected and loses its z on the way: (1, 2, 3)
    // becomes (1, 2).
    BindVector<Vector2>(domain, "Vector2")
        .Constructor<float, float>()
        .ConvertFrom<Vector3>([](Vector3 v) { return Vector2(v); })
        .Method("ToLVector2", [](Vector2 v) { return ToLVector2(v); })
        .Method("ToString", [](Vector2 v) { return Format("({0}, {1})", v.x, v.y); });

    // z may be left out and is then 0, so Vector3.new(1, 2) is (1, 2, 0). The conversion from
    // Vector2 fills z in the same way, which means that a Vector3 sent through a Vector2 and back
    // returns with z = 0.
    BindVector<Vector3>(domain, "Vector3")
        .Static("new", [](float x, float y, std::optional<float> z) { return Vector3(x, y, z.value_or(0)); })
        .ConvertFrom<Vector2>([](Vector2 v) { return Vector3(v, 0); })
        .Static("Cross", [](Vector3 a, Vector3 b) { return glm::cross(a, b); })
        .Property("z", [](Vector3 v) { return v.z; })
        .Method("ToString", [](Vector3 v) { return Format("({0}, {1}, {2})", v.x, v.y, v.z); });
}

void BindQuaternion(ScriptDomain& domain) {
    // Scripts give the components as x, y, z, w, but the C++ constructor takes w first, hence the
    // reordering in new. The identity, Quaternion(1, 0, 0, 0) here, is therefore new(0, 0, 0, 1)
    // in a script. Euler accepts one vector or three numbers. The two forms of __mul join
    // rotations and rotate a vector; in a * b, b is applied first.
    domain.Bind<Quaternion>("Quaternion")
        .ByValue()
        .Static("new", [](float x, float y, float z, float w) { return Quaternion(w, x, y, z); })
        .Constant("identity", Quaternion(1, 0, 0, 0))
        .Static("Euler", &FromEulerAngles)
        .Static("Euler", [](float x, float y, float z) { return FromEulerAngles({x, y, z}); })
        .Static("Dot", [](Quaternion a, Quaternion b) { return glm::dot(a, b); })
        .Static("Angle", &AngleBetween)
        .Property("x", [](Quaternion q) { return q.x; })
        .Property("y", [](Quaternion q) { return q.y; })
        .Property("z", [](Quaternion q) { return q.z; })
        .Property("w", [](Quaternion q) { return q.w; })
        .Property("eulerAngles", &ToEulerAngles)
        .Method("__mul", [](Quaternion a, Quaternion b) { return a * b; })
        .Method("__mul", [](Quaternion q, Vector3 v) { return q * v; })
        .Method("__eq", [](Quaternion a, Quaternion b) { return AreClose(a, b); });
}

void BindShapesAndColors(ScriptDomain& domain) {
    // No operators are bound for Rect, so the == of scripts does not compare its numbers by a
    // function from here.
    domain.Bind<Rect>("Rect")
        .ByValue()
        .Static("new", [](float x, float y, float width, float height) { return Rect{x, y, width, height}; })
        .Method("Contains", &Rect::Contains);

    // Alpha is optional and defaults to 1: Color.new(1, 0, 0) has the components 1, 0, 0, 1. Faded
    // is a method on an immutable value, so a script has to use what it returns.
    domain.Bind<Color>("Color")
        .ByValue()
        .Static("new", [](float r, float g, float b, std::optional<float> a) { return Color{r, g, b, a.value_or(1)}; })
        .Static("Parse", &ParseColor)
        .Method("Faded", &Color::Faded)
        .Method("__eq", [](Color a, Color b) { return a == b; });
}

void BindDateTime(ScriptDomain& domain) {
    // There is no new: a script gets a date from Parse or FromTimestamp. The comparisons allow
    // sorting, and Lua derives > and >= from __lt and __le by swapping the operands.
    domain.Bind<DateTime>("DateTime")
        .ByValue()
        .Static("Parse", &DateTime::Parse)
        .Static("FromTimestamp", &DateTime::FromTimestamp)
        .Property("Timestamp", &DateTime::Timestamp)
        .Method("ToString", &DateTime::ToString)
        .Method("__eq", [](DateTime a, DateTime b) { return a == b; })
        .Method("__lt", [](DateTime a, DateTime b) { return a < b; })
        .Method("__le", [](DateTime a, DateTime b) { return a <= b; });
}

}  // namespace

// Goes from the simple to the composed: LFloat before the vector built from it, and the float
// vectors before the quaternion that rotates them.
void BindValues(ScriptDomain& domain) {
    BindLFloat(domain);
    BindLVector2(domain);
    BindVectors(domain);
    BindQuaternion(domain);
    BindShapesAndColors(domain);
    BindDateTime(domain);
}

}  // namespace tavro
