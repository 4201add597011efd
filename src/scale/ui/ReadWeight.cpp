/*
 * Runs one scale reading: it builds the reader with the services' beep, plays cue 12 and shows the
 * modal dialog, then closes the port before reading the outcome.
 */
#include "scale/ui/ReadWeight.h"

#include "base/Cp874.h"
#include "scale/ScaleReader.h"
#include "scale/ui/WeightDialog.h"

namespace vemba::scale {

std::optional<long long> READW(const ScaleSettings& settings, app::Services& services,
                               const ScaleLine& line, QWidget* parent) {
  app::Sounds& sounds = services.sounds;
  ScaleReader reader(settings, line.port, line.clock, [&sounds] { sounds.beep(); });
  sounds.TSOUND(12);
  {
    WeightDialog dialog(reader, parent);
    dialog.exec();
  }
  reader.finish();
  if (auto weight = reader.result()) return weight;
  if (reader.cancelled()) return std::nullopt;  // the operator gave up; the screen stays as it was
  services.messages.info(text::th("ไม่สามารถรับสัญญาณน้ำหนักได้ !"), text::th("  ส่วนการรับค่าน้ำหนัก"));
  return std::nullopt;
}

}  // namespace vemba::scale
