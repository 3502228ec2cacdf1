#pragma once
// The engine's bridge to Android Java objects, as the game uses it: look up a class, read a static
// object field, call a method with integer or text arguments. Java objects are reached through
// handles (0 is none), never through JNI types. Off Android every lookup gives 0, so callers that
// check their handles do nothing there.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using JavaRef = uint32_t;  // 0: no object

// An argument of a Java call: a Java int, a Java long or a Java String.
struct JavaArg {
    std::variant<int32_t, int64_t, std::string> value;
    static JavaArg Int(int32_t v) { return {v}; }
    static JavaArg Long(int64_t v) { return {v}; }
    static JavaArg Text(std::string v) { return {std::move(v)}; }
};

class IAndroidBridge {
public:
    virtual ~IAndroidBridge() = default;
    // A class by its fully qualified name ("org.blastback.game.GameActivity").
    virtual JavaRef FindClass(const std::string& qualifiedName) = 0;
    // A static object field of a class; `type` is its JNI type ("Landroid/app/Activity;").
    virtual JavaRef GetStaticObjectField(JavaRef javaClass, const std::string& field, const std::string& type) = 0;
    // Instance methods; the Java signature follows from the arguments and the result kind
    // (an object result is declared as java.lang.Object).
    virtual JavaRef CallObjectMethod(JavaRef object, const std::string& method, const std::vector<JavaArg>& args) = 0;
    virtual bool CallBoolMethod(JavaRef object, const std::string& method, const std::vector<JavaArg>& args) = 0;
    virtual void CallVoidMethod(JavaRef object, const std::string& method, const std::vector<JavaArg>& args) = 0;
};

// A bridge with no Java behind it (every platform but Android, and headless runs).
class NullAndroidBridge : public IAndroidBridge {
public:
    JavaRef FindClass(const std::string&) override { return 0; }
    JavaRef GetStaticObjectField(JavaRef, const std::string&, const std::string&) override { return 0; }
    JavaRef CallObjectMethod(JavaRef, const std::string&, const std::vector<JavaArg>&) override { return 0; }
    bool CallBoolMethod(JavaRef, const std::string&, const std::vector<JavaArg>&) override { return false; }
    void CallVoidMethod(JavaRef, const std::string&, const std::vector<JavaArg>&) override {}
};

// The bridge of the current engine: the null one until the platform installs the real one.
class AndroidBridge {
public:
    AndroidBridge();
    ~AndroidBridge();
    static IAndroidBridge& Get();
    static void Use(std::unique_ptr<IAndroidBridge> bridge);

    std::unique_ptr<IAndroidBridge> current;
};

// The Java signature of a call: "(Ljava/lang/String;)Ljava/lang/Object;" for one text argument and
// an object result. `result` is the JNI type of the result ("V", "Z", "Ljava/lang/Object;").
std::string JavaSignature(const std::vector<JavaArg>& args, const std::string& result);

}  // namespace engine
