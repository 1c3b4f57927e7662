/*
 * Turns member pointers into a runtime table of type-erased functions, so code holding only a
 * Component& and a name can set a field or call a method. typeInfoOf<T>() builds the table on
 * first use by passing a ClassDecl<T> to T::declare; field() and method() append entries whose
 * lambdas cast back to the exact types. The templates in detail pick kinds and conversions at
 * compile time, so an unsupported member type stops the build. The table's address also identifies
 * the class: componentCast compares it, and TB_REGISTER hands it to the registry during static
 * initialisation.
 */
#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/render/Picture.h"
#include "platform/audio/SoundClip.h"
#include "platform/scene/Array.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/routine/Routine.h"

namespace engine {

namespace detail {

// Element exists only in the two list specialisations, so it may be named only inside a branch
// that has already tested value.
template <class T> struct IsArray : std::false_type {};
template <class T> struct IsArray<Array<T>> : std::true_type { using Element = T; };
template <class T> struct IsArray<std::vector<T>> : std::true_type { using Element = T; };

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

// Maps a C++ type to its kind by exact match, with enums and references caught by their general
// form. The final assertion depends on T, so it fires only when a type reaches that branch.
template <class T>
constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<T, int>) return FieldKind::Int;
    else if constexpr (std::is_same_v<T, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<T, Vec2>) return FieldKind::Vec2;
    else if constexpr (std::is_same_v<T, Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<T, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<T, Picture>) return FieldKind::Picture;
    else if constexpr (std::is_same_v<T, SoundClip>) return FieldKind::Sound;
    else if constexpr (std::is_enum_v<T>) return FieldKind::Enum;
    else if constexpr (IsRef<T>::value) {
        if constexpr (std::is_same_v<typename IsRef<T>::Target, Object>) return FieldKind::Object;
        else return FieldKind::Component;
    } else static_assert(sizeof(T) == 0, "this field type cannot be set from a scene file");
}

// Fills in what depends on the value type. For a list, T is the element type, so these functions
// expect the address of one element, never of the list.
template <class T>
void describeElement(FieldInfo& info) {
    info.kind = kindOf<T>();
    if constexpr (std::is_enum_v<T>) {
        // The integer is cast without a range check; a caller has to hold it against enumCount
        // first.
        info.setEnum = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
        // Found beside the enum: constexpr int enumValueCount(Mood) { return 3; }
        if constexpr (requires { { enumValueCount(T{}) } -> std::convertible_to<int>; })
            info.enumCount = enumValueCount(T{});
    }
    if constexpr (IsRef<T>::value) {
        info.getRef = [](void* p) { return static_cast<T*>(p)->id(); };
        // The reference is rebuilt around the new id with its old label, so a label given earlier
        // by setLabel survives a change of target.
        info.setRef = [](void* p, Id id) {
            auto& ref = *static_cast<T*>(p);
            ref = T(id, ref.label());
        };
    }
    if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if constexpr (!std::is_same_v<Target, Object>) {
            info.componentType = std::string(Target::typeName());
            // An object without such a component gives the default Id instead of failing.
            info.findComponent = [](Object& o) {
                auto* c = o.findComponent<Target>();
                return c ? c->id() : Id{};
            };
        }
    }
}

// const and & are stripped first, so a method taking const std::string& counts as a String method.
template <class T>
constexpr ArgKind argKindFor() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<U, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) return ArgKind::String;
    else if constexpr (std::is_same_v<U, ObjectRef>) return ArgKind::Object;
    else static_assert(sizeof(U) == 0, "a method reached by name takes int, float, string or an object");
}

// An int is accepted where a float is wanted: 3 arrives as 3.0f. No other conversion is made, and
// std::get throws std::bad_variant_access on a mismatch. A string_view or reference result points
// into arg, so arg must outlive its use.
template <class T>
T argAs(const Arg& arg) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, float>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        return std::get<float>(arg);
    } else if constexpr (std::is_same_v<U, std::string_view>) {
        return std::get<std::string>(arg);
    } else {
        return std::get<U>(arg);
    }
}

// Gives one way to reach the elements of both list types: through items() where the type has it,
// otherwise the list itself.
template <class A>
auto& itemsOf(A& a) {
    if constexpr (requires { a.items(); })
        return a.items();
    else
        return a;
}

void startRoutineOn(Component& owner, Routine routine);

}  // namespace detail

// One declaration per class lists its scene fields and its methods reachable
// by name; the same table serves scene files, copies and calls by name.
template <class T>
class ClassDecl {
public:
    explicit ClassDecl(TypeInfo& info) : m_info(info) {}

    // C may be a base of T, because a pointer to an inherited member has the type of the class
    // that declares it. The stored cast to T is unchecked, so address must be called only with a
    // component that really is a T.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    ClassDecl& field(const char* name, M C::*member) {
        FieldInfo info;
        info.name = name;
        info.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if constexpr (detail::IsArray<M>::value) {
            using E = typename detail::IsArray<M>::Element;
            static_assert(!std::is_same_v<E, bool>, "a list of bools has no element addresses: use a list of ints");
            info.isArray = true;
            detail::describeElement<E>(info);
            // Resizing a std::vector may move its elements, so addresses obtained from element
            // before a resize must be fetched again.
            info.resize = [](void* a, std::size_t n) { detail::itemsOf(*static_cast<M*>(a)).resize(n); };
            // The index is not checked; it has to be below what size returns.
            info.element = [](void* a, std::size_t i) -> void* { return &detail::itemsOf(*static_cast<M*>(a))[i]; };
            info.size = [](void* a) { return detail::itemsOf(*static_cast<M*>(a)).size(); };
            // A list type without setLabel, such as std::vector, leaves this function empty, so
            // test it before calling.
            if constexpr (requires(M& m) { m.setLabel(""); })
                info.setLabel = [](void* a, const char* label) { static_cast<M*>(a)->setLabel(label); };
        } else {
            detail::describeElement<M>(info);
            if constexpr (detail::IsRef<M>::value)
                info.setLabel = [](void* a, const char* label) { static_cast<M*>(a)->setLabel(label); };
        }
        m_info.fields.push_back(std::move(info));
        return *this;
    }

    // An int or float field that scene files may set only within range.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    ClassDecl& field(const char* name, M C::*member, NumberRange range) {
        // The plain overload pushes the entry, so back() is the field just declared. For a list,
        // kind is that of its elements, and a list of ints can therefore take a range too.
        field(name, member);
        const FieldKind kind = m_info.fields.back().kind;
        if (kind != FieldKind::Int && kind != FieldKind::Float)
            throw std::logic_error(std::string("only int and float fields take a range: ") + name);
        m_info.fields.back().range = range;
        return *this;
    }

    // arg keeps its default, None, and the argument passed to invoke is ignored.
    template <class R, class C>
        requires std::is_base_of_v<C, T>
    ClassDecl& method(const char* name, R (C::*fn)()) {
        MethodInfo info;
        info.name = name;
        info.routine = std::is_same_v<R, Routine>;
        info.invoke = [fn](Component& c, const Arg&) { dispatch(c, [&] { return (static_cast<T&>(c).*fn)(); }); };
        m_info.methods.push_back(std::move(info));
        return *this;
    }

    // A is the parameter type as written, reference included, so argAs can hand a const
    // std::string& through without copying the text.
    template <class R, class C, class A>
        requires std::is_base_of_v<C, T>
    ClassDecl& method(const char* name, R (C::*fn)(A)) {
        MethodInfo info;
        info.name = name;
        info.arg = detail::argKindFor<A>();
        info.routine = std::is_same_v<R, Routine>;
        info.invoke = [fn](Component& c, const Arg& arg) {
            dispatch(c, [&] { return (static_cast<T&>(c).*fn)(detail::argAs<A>(arg)); });
        };
        m_info.methods.push_back(std::move(info));
        return *this;
    }

    ClassDecl& onePerObject() {
        m_info.onePerObject = true;
        return *this;
    }

private:
    // The call's return type decides at compile time: a Routine is handed to startRoutineOn with
    // the component as its owner, and any other result is dropped.
    template <class Call>
    static void dispatch(Component& c, Call&& call) {
        if constexpr (std::is_same_v<decltype(call()), Routine>)
            detail::startRoutineOn(c, call());
        else
            call();
    }
    TypeInfo& m_info;
};

// The type table of T, built once from T::declare.
template <class T>
const TypeInfo& typeInfoOf() {
    // A function-local static is built once, even with several threads, and keeps its address, so
    // pointers to the table and its entries stay valid after declare has returned.
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = std::string(T::typeName());
        // An abstract class gets no create function, so callers must test it before use.
        if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::make_unique<T>(); };
        // Not overridden anywhere on the way down, &T::update is still Component's.
        t.updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        ClassDecl<T> decl(t);
        // An inherited declare that takes ClassDecl<Base>& does not match here: a subclass without
        // its own gets empty lists, not the fields of its base.
        if constexpr (requires { T::declare(decl); }) T::declare(decl);
        return t;
    }();
    return info;
}

// Most casts ask for a component's own class: one compare of its type table
// settles those, and for a final class any other answer too, where the
// runtime's cast compares class names as text across the game's modules.
template <class T>
T* componentCast(Component* component) {
    if constexpr (!std::is_abstract_v<T>) {
        const bool exact = component && &component->type() == &typeInfoOf<std::remove_cv_t<T>>();
        if (exact) return static_cast<T*>(component);
        if constexpr (std::is_final_v<T>) return nullptr;
    }
    // Reached for an abstract T, or when the component may be of a class derived from T. A null
    // component gives null here as well.
    return dynamic_cast<T*>(component);
}

// Gives a component class its type table and its copy. T names itself with
// TB_TYPE(T), lists its fields and methods in a static declare(ClassDecl<T>&)
// and is registered for scene files with TB_REGISTER(T) in its .cpp.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    const TypeInfo& type() const override { return typeInfoOf<T>(); }
    // Copies through T's copy constructor, so T must be copyable. A class derived further needs
    // its own ComponentOf layer, or its clone would be a plain T.
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace engine

// T is pasted into a variable name, so it must be a plain identifier without a namespace prefix.
// The comma expression runs add() and yields true to initialise the constant.
#define TB_REGISTER(T)                                                                  \
    namespace {                                                                         \
    [[maybe_unused]] const bool tbRegistered##T =                                       \
        (::engine::TypeRegistry::instance().add(::engine::typeInfoOf<T>()), true);      \
    }
