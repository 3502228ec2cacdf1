/*
 * Implements the bridge over JNI for Android builds. Each operation fetches the calling thread's
 * environment, turns handles into references, makes the Java call, and clears any exception before
 * returning. Objects handed out are held as global references in globals, and a handle is a
 * position in that list plus one. Failures come back as 0 or false, with a logged warning when
 * Java raised an exception.
 */
#if defined(__ANDROID__)
#include "engine/android/JniAndroidBridge.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

JniAndroidBridge::JniAndroidBridge(JavaVM* vm) : vm(vm) {}

// The global references keep their Java objects from being collected until they are released here.
JniAndroidBridge::~JniAndroidBridge() {
    JNIEnv* env = Env();
    if (!env) return;
    for (jobject g : globals)
        if (g) env->DeleteGlobalRef(g);
}

// A JNIEnv belongs to one thread, so it is asked for on each operation and not stored.
JNIEnv* JniAndroidBridge::Env() {
    JNIEnv* env = nullptr;
    if (!vm) return nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    // A thread of ours that Java does not know yet.
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    return env;
}

JavaRef JniAndroidBridge::Keep(JNIEnv* env, jobject local) {
    if (!local) return 0;
    // A local reference ends with its native frame and is valid on one thread only; the global one
    // outlives both, so a handle can be used later.
    globals.push_back(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    // The size after the push is the handle: the first object gets 1, which leaves 0 to mean none.
    return static_cast<JavaRef>(globals.size());
}

jobject JniAndroidBridge::Object(JavaRef ref) const {
    // With three objects kept, handles 1 to 3 map to indices 0 to 2, and 4 gives null. Removing an
    // entry from globals would shift the handles after it.
    return ref == 0 || ref > globals.size() ? nullptr : globals[ref - 1];
}

bool JniAndroidBridge::Failed(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    // Most JNI calls are not allowed while an exception is pending, so it is cleared before
    // anything else runs.
    env->ExceptionClear();
    Log::Warning("android bridge: " + what + " raised a Java exception");
    return true;
}

jmethodID JniAndroidBridge::Method(JNIEnv* env, jobject object, const std::string& name, const std::string& signature) {
    jclass cls = env->GetObjectClass(object);
    jmethodID id = env->GetMethodID(cls, name.c_str(), signature.c_str());
    // The method ID does not depend on this local reference; the object itself keeps its class
    // loaded.
    env->DeleteLocalRef(cls);
    if (Failed(env, "method " + name + signature)) return nullptr;
    return id;
}

// jvalue is a union, so the member written here must match the letter JavaSignature gives the same
// argument: i for I, j for J, l for a String. The strings made are also put in locals, for the
// caller to delete after the call.
std::vector<jvalue> JniAndroidBridge::Values(JNIEnv* env, const std::vector<JavaArg>& args, std::vector<jobject>& locals) {
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (auto* v = std::get_if<int32_t>(&args[i].value))
            values[i].i = *v;
        else if (auto* l = std::get_if<int64_t>(&args[i].value))
            values[i].j = *l;
        else {
            jstring s = env->NewStringUTF(std::get<std::string>(args[i].value).c_str());
            locals.push_back(s);
            values[i].l = s;
        }
    }
    return values;
}

JavaRef JniAndroidBridge::FindClass(const std::string& qualifiedName) {
    JNIEnv* env = Env();
    if (!env) return 0;
    std::string path = qualifiedName;
    // JNI wants slashes between package parts: "android.app.Activity" becomes
    // "android/app/Activity".
    std::replace(path.begin(), path.end(), '.', '/');
    jclass cls = env->FindClass(path.c_str());
    if (Failed(env, "class " + qualifiedName)) return 0;
    return Keep(env, cls);
}

JavaRef JniAndroidBridge::GetStaticObjectField(JavaRef javaClass, const std::string& field, const std::string& type) {
    JNIEnv* env = Env();
    auto cls = static_cast<jclass>(Object(javaClass));
    if (!env || !cls) return 0;
    jfieldID id = env->GetStaticFieldID(cls, field.c_str(), type.c_str());
    if (Failed(env, "static field " + field) || !id) return 0;
    jobject value = env->GetStaticObjectField(cls, id);
    if (Failed(env, "static field " + field)) return 0;
    return Keep(env, value);
}

JavaRef JniAndroidBridge::CallObjectMethod(JavaRef object, const std::string& method, const std::vector<JavaArg>& args) {
    JNIEnv* env = Env();
    jobject target = Object(object);
    if (!env || !target) return 0;
    // The lookup matches the whole signature, result type included, so a method declared to return
    // String is not found this way and the call gives 0.
    jmethodID id = Method(env, target, method, JavaSignature(args, "Ljava/lang/Object;"));
    if (!id) return 0;
    std::vector<jobject> locals;
    std::vector<jvalue> values = Values(env, args, locals);
    jobject result = env->CallObjectMethodA(target, id, values.data());
    // DeleteLocalRef is one of the few calls JNI permits with an exception pending, so the
    // arguments are released even when the method threw.
    for (jobject l : locals) env->DeleteLocalRef(l);
    if (Failed(env, method)) return 0;
    return Keep(env, result);
}

bool JniAndroidBridge::CallBoolMethod(JavaRef object, const std::string& method, const std::vector<JavaArg>& args) {
    JNIEnv* env = Env();
    jobject target = Object(object);
    if (!env || !target) return false;
    jmethodID id = Method(env, target, method, JavaSignature(args, "Z"));
    if (!id) return false;
    std::vector<jobject> locals;
    std::vector<jvalue> values = Values(env, args, locals);
    jboolean result = env->CallBooleanMethodA(target, id, values.data());
    for (jobject l : locals) env->DeleteLocalRef(l);
    // After an exception the returned value means nothing, so it is dropped in favour of false.
    if (Failed(env, method)) return false;
    return result == JNI_TRUE;
}

void JniAndroidBridge::CallVoidMethod(JavaRef object, const std::string& method, const std::vector<JavaArg>& args) {
    JNIEnv* env = Env();
    jobject target = Object(object);
    if (!env || !target) return;
    jmethodID id = Method(env, target, method, JavaSignature(args, "V"));
    if (!id) return;
    std::vector<jobject> locals;
    std::vector<jvalue> values = Values(env, args, locals);
    env->CallVoidMethodA(target, id, values.data());
    for (jobject l : locals) env->DeleteLocalRef(l);
    // There is no result to replace; the call is made to log and clear the exception.
    Failed(env, method);
}

}  // namespace engine
#endif
