// A plain number holder for tweening values that are not display properties (a counter rolling to
// a new amount, a progress figure): "value" is bound by name, and further named numbers can be set.
#pragma once

#include <string>
#include <string_view>

#include "runtime/kernel/Object.h"

namespace rt {

class ValueHolder : public Object {
    RT_OBJECT(ValueHolder, Object)

public:
    explicit ValueHolder(double initial = 0) : value(initial) {}

    double value = 0;

    // Further numbers by name (tweened like "value").
    void set(std::string name, double v) { setDynamicProperty(std::move(name), Value(v)); }
    double get(std::string_view name) const { return getProperty(name).toDouble(); }

    static void bindMembers(ClassBinder<ValueHolder>& b) { b.field("value", &ValueHolder::value); }
};

}  // namespace rt
