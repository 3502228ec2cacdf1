#pragma once
// Elementary functions for the simulation, the same bits on every target. Each platform's libm
// (glibc, bionic, musl in wasm) rounds sin, atan2, pow and the rest its own way, so a replay would
// play differently there. These use only + - * / and sqrt, which IEEE 754 rounds exactly, with
// our own range reduction and polynomials: the double ones are within about 1 ulp, the float
// ones are computed in double and rounded once. Rendering-only code may keep <cmath>.
// The same functions are exported as blastback_sinf, blastback_sin, ... for the patched Bullet.

namespace engine::math {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Exp(float x);
float Log(float x);
float Pow(float x, float y);

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Log(double x);
double Pow(double x, double y);

}  // namespace engine::math

extern "C" {
float blastback_sinf(float x);
float blastback_cosf(float x);
float blastback_tanf(float x);
float blastback_asinf(float x);
float blastback_acosf(float x);
float blastback_atanf(float x);
float blastback_atan2f(float y, float x);
float blastback_expf(float x);
float blastback_logf(float x);
float blastback_powf(float x, float y);
double blastback_sin(double x);
double blastback_cos(double x);
double blastback_tan(double x);
double blastback_asin(double x);
double blastback_acos(double x);
double blastback_atan(double x);
double blastback_atan2(double y, double x);
double blastback_exp(double x);
double blastback_log(double x);
double blastback_pow(double x, double y);
}
