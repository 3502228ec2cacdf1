#pragma once
// Angle arithmetic in degrees.
namespace Framework::Utility {

class AngleHelper {
public:
    static constexpr int Pi = 180;
    static constexpr int DoublePi = 360;

    // Into [0, 360]; 360 itself stays 360.
    static float NormalizePositive(float angle);
    // Into (-360, 180); angles between -360 and -180 come back unchanged.
    static float NormalizeNegative(float angle);
    // Clamps the angle into [min, max], both normalised; a range wider than 360 leaves it unchanged.
    static float Clamp(float angle, float min, float max);
};

}  // namespace Framework::Utility
