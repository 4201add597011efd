#pragma once
// The stored records behind a weighing screen of kind 1-6: loading the current record into the
// working values (`PROCDISPn`) and saving the open step (`PROCSAVEn`) with its posting, audit
// hand-off, seal and print question.
//
// A save never overwrites what another station did since the record was shown: the weigh-out
// and the edit re-read the record under its lock and compare it with the record as displayed
// (every field except the print counters, and the deletion mark). A ticket completed or marked
// meanwhile is refused with "ใบชั่งนี้ถูกชั่งออกหรือสั่งลบจากเครื่องอื่นแล้ว", any other change
// with "ข้อมูลใบชั่งนี้ถูกแก้ไขจากเครื่องอื่น"; nothing is written or posted, and the step stays
// open for the operator to cancel and start again on the fresh record.
//
// The weigh-in and the weigh-out write every field and the seal under one lock in one commit,
// so a crash leaves either the record as before or the record complete and sealed.

#include <cstdint>
#include <functional>
#include <string>

#include "weighing/Formulas.h"
#include "weighing/RecordPosition.h"
#include "weighing/TicketPrinter.h"
#include "weighing/WeighingContext.h"
#include "weighing/WeighingKinds.h"
#include "weighing/WeighingSession.h"
#include "weighing/StatusPosting.h"

namespace vemba::weighing {

struct RecordParts {
  WeighingSession& session;  // the kind's tables, working values and counters
  FormulaChain& chain;       // the kind's formulas, for the computation of a display
  TicketPrinter& printer;
  // Pseudo-random numbers 0-65535 for the seal; a seeded generator when empty.
  std::function<std::uint16_t()> random = {};
};

class WeighingRecords {
 public:
  // REQUIRES: 1 <= kind <= 6. Everything in `parts` must outlive this object.
  WeighingRecords(int kind, RecordParts parts);

  int kind() const { return m_kind; }

  // `PROCDISPn`: loads the current wdata record into the working values (all empty on the
  // blank record past the end; kind 3 looks up both merchants' names), computes with the
  // balance line, sets the state text (cStat: "สั่งลบ", "ชั่งเสร็จแล้ว" or "รอชั่งออก") and the
  // position text (cRecP "Rec.:" position "/" count), and verifies the seal of a stored
  // record: when it fails, three tones (500, 700, 900 Hz), cStat "ถูกแก้ไข" and the message
  // "ข้อมูลถูกทำการแก้ไขจากภายนอกระบบ !". Remembers the record as shown for the save's check.
  void PROCDISP();

  // Whether the record last displayed is a stored one whose seal verifies (false on the
  // blank record).
  bool sealHolds() const { return m_sealHolds; }
  // Whether the record last displayed carries the deletion mark, is completed, is the blank
  // record past the end.
  bool shownDeleted() const { return m_shownDeleted; }
  bool shownCompleted() const { return m_shownCompleted; }
  bool shownBlank() const { return m_shownBlank; }

  // `PROCSAVEn` for the step in cStep (1 weigh-in, 2 weigh-out, 3 edit). The checks (required
  // fields, the direction warning, negative weights, the credit warning), the ticket number
  // of a weigh-in, the record written, the posting (reversed first when an edit changes a
  // completed record), the seal of a weigh-in or weigh-out, the display and, after a
  // weigh-out, the print question. True when saved (the step is 0 again); false when the step
  // stays open.
  bool PROCSAVE();

  // The position text follows moves cheaply when told where the table went: the new 1-based
  // position in the browsing order, or 0 when unknown (it is then counted from the end).
  void notePosition(long position) { m_position.note(position); }
  long position() const { return m_position.position(); }

 private:
  void loadValues(storage::Table& wdata, bool blank);
  std::string stateText(storage::Table& wdata) const;
  std::string signature(storage::Table& wdata);
  bool validate();
  // Writes the kind's fields, STAT and STAFF into the locked current record.
  Status writeFields(storage::Table& wdata, const std::string& stat);
  Status writeSeal(storage::Table& wdata);
  bool recheck(storage::Table& wdata, bool weighOut);
  // Passes for the working days a save of a completed ticket posts into (enterPostingDays).
  bool enterDays(storage::Table& wdata, Step step, PostingPasses& passes);
  bool failed(Status status, const char* operation);

  int m_kind;
  RecordParts m_parts;
  std::function<std::uint16_t()> m_random;
  bool m_sealHolds = false;
  bool m_shownDeleted = false;
  bool m_shownCompleted = false;
  bool m_shownBlank = true;
  std::uint32_t m_shownRecno = 0;
  std::string m_shownSignature;
  RecordPosition m_position;
};

}  // namespace vemba::weighing
