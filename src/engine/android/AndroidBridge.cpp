/*
 * Keeps one bridge in the current engine's state, and builds the type signatures that JNI uses to
 * look up methods.
 */
#include "engine/android/IAndroidBridge.h"

#include "engine/core/Engine.h"

namespace engine {

AndroidBridge::AndroidBridge() : current(std::make_unique<NullAndroidBridge>()) {}
AndroidBridge::~AndroidBridge() = default;

IAndroidBridge& AndroidBridge::Get() { return *Engine::Current().State<AndroidBridge>().current; }

void AndroidBridge::Use(std::unique_ptr<IAndroidBridge> bridge) {
    // Passing null puts the null bridge back, so Get() has an object to dereference.
    Engine::Current().State<AndroidBridge>().current = bridge ? std::move(bridge) : std::make_unique<NullAndroidBridge>();
}

// An Int and a Text argument with result "V" give "(ILjava/lang/String;)V".
std::string JavaSignature(const std::vector<JavaArg>& args, const std::string& result) {
    std::string signature = "(";
    for (const JavaArg& a : args) {
        if (std::holds_alternative<int32_t>(a.value))
            signature += "I";
        else if (std::holds_alternative<int64_t>(a.value))
            signature += "J";
        else
            signature += "Ljava/lang/String;";
    }
    return signature + ")" + result;
}

}  // namespace engine
