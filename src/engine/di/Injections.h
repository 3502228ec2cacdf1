#pragma once
// What a class receives from the container, declared once per class:
//   static void DeclareInjections(Injections<LevelStarter>& in) {
//       in.Field(&LevelStarter::gameLevelController).Method(&LevelStarter::Construct);
//   }
// Fields are filled first, in declaration order, then the methods are called with resolved arguments.
#include "engine/di/ResolveError.h"
#include "engine/di/TypeName.h"

#include <functional>
#include <tuple>
#include <string>
#include <type_traits>
#include <vector>

namespace engine::di {

class Container;

template <typename T>
class Injections {
public:
    template <typename F, typename C>
    Injections& Field(F* C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or one of its bases");
        fields.push_back({TypeName<F>(), [member](Container& c, T& object) { object.*member = Resolve<F>(c); }});
        return *this;
    }

    template <typename C, typename... A>
    Injections& Method(void (C::*method)(A*...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the class or one of its bases");
        methods.push_back({"method", [method](Container& c, T& object) {
                               // Resolve every argument before the call, so a failure calls nothing.
                               std::tuple<A*...> args{Resolve<A>(c)...};
                               std::apply([&](A*... a) { (object.*method)(a...); }, args);
                           }});
        return *this;
    }

    // Fills every field it can and calls every method whose arguments resolve; then raises one
    // ResolveError naming whatever could not be filled.
    void Apply(Container& container, T& object) const {
        std::string failures;
        for (auto& step : fields) Run(step, container, object, failures);
        for (auto& step : methods) Run(step, container, object, failures);
        if (!failures.empty()) throw ResolveError("injecting " + TypeName<T>() + ": " + failures);
    }

    size_t FieldCount() const { return fields.size(); }
    size_t MethodCount() const { return methods.size(); }

private:
    struct Step {
        std::string what;
        std::function<void(Container&, T&)> run;
    };

    template <typename F>
    static F* Resolve(Container& c);

    static void Run(const Step& step, Container& container, T& object, std::string& failures) {
        try {
            step.run(container, object);
        } catch (const ResolveError& err) {
            if (!failures.empty()) failures += "; ";
            failures += step.what + ": " + err.what();
        }
    }

    std::vector<Step> fields;
    std::vector<Step> methods;
};

}  // namespace engine::di
