/*
 * Checks how Java call signatures are built from argument lists, and that the bridge answers every
 * lookup with zero or false when no Android is there.
 */
#include "engine/android/IAndroidBridge.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AndroidBridgeTest, SignaturesFollowTheArguments) {
    struct Case {
        std::vector<JavaArg> args;
        const char* result;
        const char* signature;
    };
    // The argument types are joined without separators inside the parentheses and the result
    // follows: an int and a text returning V give "(I" + "Ljava/lang/String;" + ")V".
    const std::vector<Case> cases = {
        {{}, "Z", "()Z"},
        {{JavaArg::Text("vibrator")}, "Ljava/lang/Object;", "(Ljava/lang/String;)Ljava/lang/Object;"},
        {{JavaArg::Long(50)}, "V", "(J)V"},
        {{JavaArg::Int(1), JavaArg::Text("a")}, "V", "(ILjava/lang/String;)V"},
    };
    for (const Case& c : cases) EXPECT_EQ(JavaSignature(c.args, c.result), c.signature);
}

TEST(AndroidBridgeTest, OffAndroidEveryLookupFindsNothing) {
    Engine eng;
    IAndroidBridge& bridge = AndroidBridge::Get();
    EXPECT_EQ(bridge.FindClass("org.blastback.game.GameActivity"), 0u);
    EXPECT_EQ(bridge.CallObjectMethod(0, "getSystemService", {JavaArg::Text("vibrator")}), 0u);
    EXPECT_FALSE(bridge.CallBoolMethod(0, "hasVibrator", {}));
}
