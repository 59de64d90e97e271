#include "config/clCParameter.h"

clCParameter Config_Parameter;

clCParameter::clCParameter() : values_(41) {}

float clCParameter::PSingle(long) { return 0; }
QString clCParameter::PString(long) { return QString(); }
bool clCParameter::PBoolean(long) { return false; }
void clCParameter::PSingle(long, float) {}
void clCParameter::PString(long, const QString&) {}
void clCParameter::PBoolean(long, bool) {}
void clCParameter::Unload() {
    values_.assign(41, Value());
    loaded_ = false;
}
void clCParameter::Load_Common_Parameter() {}
void clCParameter::Write_Common_Parameter(long) {}
void clCParameter::ensureLoaded() {}
bool clCParameter::checkRead(long, const char*) { return false; }
void clCParameter::growTo(long) {}
