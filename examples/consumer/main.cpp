// Encodes one recording, decodes its code back, and shows a refused input with its reason.
#include <quorvex/pluscode.h>

#include <cstdio>

int main() {
  const quorvex::Recording recording{{1993, 12, 25}, 20 * 60, 60, 4}; // 8:00 p.m., 60 min
  const quorvex::EncodeResult encoded = quorvex::encode(recording);
  std::printf("12/25/1993 8:00 p.m., 60 min, channel 4: PlusCode %d\n", encoded.code);

  const quorvex::DecodeResult decoded = quorvex::decode(encoded.code, recording.date);
  // The start of 1200 minutes comes back as hour 8 (1200 / 60 % 12), minutes 0 and pm true, since
  // 1200 is at least 720.
  const quorvex::TwelveHourTime start = quorvex::twelveHourTime(decoded.recording.start);
  std::printf("%d on 12/25/1993: %d:%02d %s, %d min, channel %d\n", encoded.code, start.hour,
              start.minutes, start.pm ? "p.m." : "a.m.", decoded.recording.length,
              decoded.recording.channelIndex + 1);

  // 1900 is no leap year, and the other fields are valid, so the date alone causes the refusal.
  const quorvex::EncodeResult refused = quorvex::encode({{1900, 2, 29}, 0, 60, 4});
  const std::string_view reason = quorvex::errorText(refused.error);
  // The precision of %.*s must be an int, hence the cast.
  std::printf("2/29/1900: %.*s\n", static_cast<int>(reason.size()), reason.data());
  return encoded.ok() && decoded.ok() && !refused.ok() ? 0 : 1;
}
