#pragma once
// The bridge over JNI, built for Android only. It holds a global reference per handle it gave
// out, for the life of the bridge, and clears any Java exception a call raised (reported in the
// log, the call then yields 0 / false).
#if defined(__ANDROID__)
#include "engine/android/IAndroidBridge.h"

#include <jni.h>

#include <vector>

namespace engine {

class JniAndroidBridge : public IAndroidBridge {
public:
    explicit JniAndroidBridge(JavaVM* vm);
    ~JniAndroidBridge() override;

    JavaRef FindClass(const std::string& qualifiedName) override;
    JavaRef GetStaticObjectField(JavaRef javaClass, const std::string& field, const std::string& type) override;
    JavaRef CallObjectMethod(JavaRef object, const std::string& method, const std::vector<JavaArg>& args) override;
    bool CallBoolMethod(JavaRef object, const std::string& method, const std::vector<JavaArg>& args) override;
    void CallVoidMethod(JavaRef object, const std::string& method, const std::vector<JavaArg>& args) override;

private:
    JNIEnv* Env();
    JavaRef Keep(JNIEnv* env, jobject local);
    jobject Object(JavaRef ref) const;
    jmethodID Method(JNIEnv* env, jobject object, const std::string& name, const std::string& signature);
    std::vector<jvalue> Values(JNIEnv* env, const std::vector<JavaArg>& args, std::vector<jobject>& locals);
    bool Failed(JNIEnv* env, const std::string& what);

    JavaVM* vm;
    std::vector<jobject> globals;  // handle n is globals[n - 1]
};

}  // namespace engine
#endif
