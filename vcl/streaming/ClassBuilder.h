#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Picture.h"
#include "vcl/streaming/ClassInfo.h"
#include "vcl/streaming/PropertyRanges.h"
#include "vcl/streaming/ReadContext.h"
#include "vcl/streaming/ValueConversion.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vcl {

namespace streaming_detail {

// The type a setter takes: the parameter of a member function, the type of
// a data member, or the second parameter of a function or callable
// (T&, value).
template <class S>
struct TCallArg;
template <class R, class L, class O, class A>
struct TCallArg<R (L::*)(O, A) const> {
    using Type = std::remove_cvref_t<A>;
};
template <class R, class L, class O, class A>
struct TCallArg<R (L::*)(O, A)> {
    using Type = std::remove_cvref_t<A>;
};

template <class S>
struct TSetterArg : TCallArg<decltype(&S::operator())> {};
template <class R, class C, class A>
struct TSetterArg<R (C::*)(A)> {
    using Type = std::remove_cvref_t<A>;
};
template <class R, class O, class A>
struct TSetterArg<R (*)(O, A)> {
    using Type = std::remove_cvref_t<A>;
};
template <class M, class C>
    requires std::is_object_v<M>
struct TSetterArg<M C::*> {
    using Type = M;
};

template <class S>
using TArg = typename TSetterArg<S>::Type;

// A setter is a member function, a data member, or a function or callable
// (T&, value).
template <class T, class S, class V>
void Store(T& instance, const S& setter, V&& value)
{
    if constexpr (std::is_member_object_pointer_v<S>)
        instance.*setter = std::forward<V>(value);
    else
        std::invoke(setter, instance, std::forward<V>(value));
}

template <class A>
A Narrow(const TValue& value, int number)
{
    if (!std::in_range<A>(number))
        throw EReadError(value.Line, "integer " + std::to_string(number) + " out of range");
    return static_cast<A>(number);
}

template <class>
struct TIsFunction : std::false_type {};
template <class R, class... Args>
struct TIsFunction<std::function<R(Args...)>> : std::true_type {};

}

// Builds the published table of class T for the registry:
//
//     RegisterClass(TClassBuilder<TBoardImage>("TBoardImage", "TCustomPanel")
//                       .Reference("First", &TBoardImage::SetFirst)
//                       .Boolean("Scale", &TBoardImage::SetScale)
//                       .Info());
//
// Each helper takes a setter member function, a data member, or a function
// or callable (T&, value), and converts the written value to the setter's
// type.
template <class T>
class TClassBuilder {
public:
    // A class named name whose table extends the registered baseName's.
    // Instances are made with new T(owner) unless the class is Abstract.
    explicit TClassBuilder(std::string name, std::string baseName = {})
        : FInfo(std::move(name), std::move(baseName))
    {
        if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>)
            FInfo.SetFactory([](TComponent* owner) -> TComponent* { return new T(owner); });
    }

    // Descriptions may not create the class: a base table, or a class that
    // only ever is the root of a description.
    TClassBuilder& Abstract()
    {
        FInfo.SetFactory(nullptr);
        return *this;
    }

    TClassBuilder& Property(const std::string& path, TPropertySetter setter)
    {
        FInfo.AddProperty(path, std::move(setter));
        return *this;
    }

    // An integer within range (PropertyRanges.h names the common ones), or
    // one of names (clWhite for a colour). Data members of narrower types are
    // range-checked too.
    template <class S>
    TClassBuilder& Integer(const std::string& path, S setter, TIntRange range, TIdentMap names = {})
    {
        using A = streaming_detail::TArg<S>;
        static_assert(std::is_integral_v<A> && !std::is_same_v<A, bool>, "Integer needs an integer setter");
        return Typed(path, [setter, range, names](T& instance, const TValue& value, TReadContext&) {
            streaming_detail::Store(instance, setter, streaming_detail::Narrow<A>(value, ToInteger(value, names, range)));
        });
    }

    template <class S>
    TClassBuilder& Boolean(const std::string& path, S setter)
    {
        return Typed(path, [setter](T& instance, const TValue& value, TReadContext&) {
            streaming_detail::Store(instance, setter, ToBoolean(value));
        });
    }

    template <class S>
    TClassBuilder& String(const std::string& path, S setter)
    {
        return Typed(path, [setter](T& instance, const TValue& value, TReadContext&) {
            streaming_detail::Store(instance, setter, ToText(value));
        });
    }

    template <class S>
    TClassBuilder& Enum(const std::string& path, S setter, TIdentMap names)
    {
        using A = streaming_detail::TArg<S>;
        static_assert(std::is_enum_v<A>, "Enum needs an enumeration setter");
        return Typed(path, [setter, names](T& instance, const TValue& value, TReadContext&) {
            streaming_detail::Store(instance, setter, static_cast<A>(ToEnum(value, names)));
        });
    }

    // A set of elements, each naming a bit: [akLeft, akTop].
    template <class S>
    TClassBuilder& Set(const std::string& path, S setter, TIdentMap elements)
    {
        using A = streaming_detail::TArg<S>;
        return Typed(path, [setter, elements](T& instance, const TValue& value, TReadContext&) {
            streaming_detail::Store(instance, setter, static_cast<A>(ToSet(value, elements)));
        });
    }

    // A list of strings, under path and under path.Strings.
    template <class S>
    TClassBuilder& Strings(const std::string& path, S setter)
    {
        auto apply = [setter](T& instance, const TValue& value, TReadContext&) {
            TStringList lines;
            ToStrings(value, lines);
            streaming_detail::Store(instance, setter, lines);
        };
        Typed(path + ".Strings", apply);
        return Typed(path, apply);
    }

    // Bytes written as hexadecimal data: { 0A1B... }.
    template <class S>
    TClassBuilder& Binary(const std::string& path, S setter)
    {
        return Typed(path, [setter](T& instance, const TValue& value, TReadContext&) {
            streaming_detail::Store(instance, setter, ToBytes(value));
        });
    }

    // A JPEG picture, written as data (path.Data = { FFD8... }) or as the
    // name of a registered resource (path.Resource = 'board.jpg').
    template <class S>
    TClassBuilder& Picture(const std::string& path, S setter)
    {
        auto load = [setter](T& instance, const std::vector<std::uint8_t>& bytes) {
            TPicture picture;
            picture.LoadFromJpegData(bytes);
            streaming_detail::Store(instance, setter, picture);
        };
        Typed(path + ".Data", [load](T& instance, const TValue& value, TReadContext&) { load(instance, ToBytes(value)); });
        return Typed(path + ".Resource",
            [load](T& instance, const TValue& value, TReadContext&) { load(instance, ToResource(value)); });
    }

    // The name of another component of the root, resolved after the whole
    // description is read; the setter takes a pointer to the class it needs.
    template <class S>
    TClassBuilder& Reference(const std::string& path, S setter)
    {
        using A = streaming_detail::TArg<S>;
        static_assert(std::is_pointer_v<A>, "Reference needs a pointer setter");
        return Typed(path, [setter](T& instance, const TValue& value, TReadContext& context) {
            T* target = &instance;
            context.AddReference(value, [target, setter](TComponent& component) {
                auto* fitting = dynamic_cast<A>(&component);
                if (!fitting)
                    return false;
                streaming_detail::Store(*target, setter, fitting);
                return true;
            });
        });
    }

    // The name of a root handler, bound as the event's std::function.
    template <class S>
    TClassBuilder& Event(const std::string& path, S setter)
    {
        using A = streaming_detail::TArg<S>;
        static_assert(streaming_detail::TIsFunction<A>::value, "Event needs a std::function setter");
        return Typed(path, [setter](T& instance, const TValue& value, TReadContext& context) {
            streaming_detail::Store(instance, setter, context.BindHandler<A>(value));
        });
    }

    // Publishes a method of the class as a handler that descriptions loaded
    // into an instance of it bind by name.
    template <class R, class C, class... Args>
    TClassBuilder& Handler(const std::string& name, R (C::*method)(Args...))
    {
        using TEvent = std::function<R(Args...)>;
        std::string className = FInfo.Name();
        FInfo.AddHandler(name, THandlerInfo{typeid(TEvent), [method, className](TComponent& root) -> std::any {
            C* self = CastTo<C>(root, className);
            return TEvent([self, method](Args... args) -> R { return (self->*method)(std::forward<Args>(args)...); });
        }});
        return *this;
    }

    // Publishes a field that receives the component of the same name when a
    // description loaded into an instance of the class creates it.
    template <class R, class C>
    TClassBuilder& Field(const std::string& name, R* C::*member)
    {
        std::string className = FInfo.Name();
        FInfo.AddField(name, [member, className](TComponent& root, TComponent& component) {
            auto* fitting = dynamic_cast<R*>(&component);
            if (!fitting)
                return false;
            CastTo<C>(root, className)->*member = fitting;
            return true;
        });
        return *this;
    }

    // Hands the table over; the builder is spent afterwards.
    TClassInfo Info() { return std::move(FInfo); }

private:
    template <class C>
    static C* CastTo(TComponent& component, const std::string& className)
    {
        auto* typed = dynamic_cast<C*>(&component);
        if (!typed)
            throw EComponentError(std::string(component.ClassName()) + " does not derive from the class registered as "
                + className);
        return typed;
    }

    template <class F>
    TClassBuilder& Typed(const std::string& path, F apply)
    {
        std::string className = FInfo.Name();
        return Property(path, [apply, className](TComponent& component, const TValue& value, TReadContext& context) {
            apply(*CastTo<T>(component, className), value, context);
        });
    }

    TClassInfo FInfo;
};

}
