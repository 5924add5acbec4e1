// The replaceable refusal beep; silent until the shell installs the platform's bell.
#include "model/beep.h"

namespace tavik {
namespace {

BeepSink beepSink = nullptr;

}  // namespace

void SetBeepSink(BeepSink sink) {
  beepSink = sink;
}

void Beep() {
  if (beepSink) beepSink();
}

}  // namespace tavik
