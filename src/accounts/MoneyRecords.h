#pragma once
// The stored documents behind the deposit, withdrawal and stock adjustment screens (kinds 7-9):
// loading the current document into the working values (`PROCDISP7` … `PROCDISP9`) and saving
// a new or edited one (`PROCSAVE7` … `PROCSAVE9`) with its posting and receipt question.
//
// A new document is appended and written whole under one lock in one commit, so a crash leaves
// no half-written document. An edit never overwrites what another station did since the
// document was shown: it re-reads the document under its lock and compares it with the document
// as displayed (every field except the print counter, and the deletion mark). A document marked
// meanwhile is refused with "เอกสารนี้ถูกสั่งลบจากเครื่องอื่นแล้ว", any other change with
// "ข้อมูลเอกสารนี้ถูกแก้ไขจากเครื่องอื่น"; nothing is written or posted, and the edit stays
// open for the operator to cancel and start again on the fresh document.

#include <cstdint>
#include <string>

#include "weighing/RecordPosition.h"
#include "weighing/TicketPrinter.h"
#include "weighing/WeighingContext.h"
#include "weighing/WeighingSession.h"

namespace vemba::accounts {

struct MoneyRecordParts {
  weighing::WeighingSession& session;  // the kind's tables, working values and counters
  weighing::TicketPrinter& printer;
};

class MoneyRecords {
 public:
  // REQUIRES: 7 <= kind <= 9. Everything in `parts` must outlive this object.
  MoneyRecords(int kind, MoneyRecordParts parts);

  int kind() const { return m_kind; }

  // Loads the current wdata document into the working values (all empty on the blank record
  // past the end): number, date, time, merchant and its name, product and its name (kind 9),
  // remarks, amount; the state text (cStat "สั่งลบ" or "ปกติ"), the position text (cRecP) and
  // the balance line. Remembers the document as shown for the save's check.
  void PROCDISP();

  bool shownDeleted() const { return m_shownDeleted; }
  bool shownBlank() const { return m_shownBlank; }

  // Saves the document in the working values: a new one (`isNew`, the number taken from the
  // kind's counter) or the one last displayed. Checks that number, merchant and amount are
  // given (kinds 7 and 8 an amount above 0, kind 9 one that is not 0); reverses the posting of
  // an edited document, writes the fields and STAFF, posts the document, displays it and, for
  // a new one, asks whether to print its receipt. True when saved.
  bool PROCSAVE(bool isNew);

  // Where the table went after a move: the new 1-based position in the browsing order, or 0
  // when unknown (it is then counted from the end).
  void notePosition(long position) { m_position.note(position); }
  long position() const { return m_position.position(); }

 private:
  std::string signature(storage::Table& wdata);
  bool complete();
  Status writeFields(storage::Table& wdata);
  bool recheck(storage::Table& wdata);
  bool failed(Status status);

  int m_kind;
  MoneyRecordParts m_parts;
  bool m_shownDeleted = false;
  bool m_shownBlank = true;
  std::uint32_t m_shownRecno = 0;
  std::string m_shownSignature;
  weighing::RecordPosition m_position;
};

}  // namespace vemba::accounts
