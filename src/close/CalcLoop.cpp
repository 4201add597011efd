/*
 * Recalculates the status table for the days first to last. It clears the computed columns of
 * those days' status rows and collects merchant codes that still carry an opening balance. Then it
 * reposts every undeleted transaction of the nine kinds through UPSTATUS, adding each posted
 * company (and, for kind 3, the farmer) to the code list. Finally it rolls each listed code
 * forward day by day, writing the service charge and interest and carrying the closing balances
 * into the next day's row. Every failure goes through check to the error handler. CNEEDCALC and
 * the active date change only after all steps succeed.
 */
#include "close/CalcLoop.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/Cp874.h"
#include "close/Charges.h"
#include "errors/ErrorHandler.h"
#include "storage/SharedAccess.h"
#include "storage/WorkingDay.h"
#include "storage/Workspace.h"
#include "weighing/FieldRead.h"
#include "weighing/ProgramFunctions.h"
#include "weighing/StatusPosting.h"
#include "weighing/StatusRow.h"
#include "weighing/WeighingContext.h"
#include "yard/TableSession.h"
#include "yard/TableCatalog.h"

namespace vemba::close {
namespace {

// Workspace aliases under which the merchant table and the per-user code list are opened and
// found.
constexpr const char* kMerchants = "Company";
constexpr const char* kCodeList = "CodeList";

// The columns the clearing sets to 0.
constexpr const char* kCleared[] = {"M_IN",  "M_OUT", "M_BUY", "M_TRN", "M_MOV", "M_SCL", "M_OTH",
                                    "P_IN",  "P_OUT", "P_MOV", "P_TRN", "P_INC", "P_ADJ", "Q_W1",
                                    "Q_W2",  "Q_W3",  "Q_W4",  "Q_W5",  "Q_W6",  "Q_R1",  "Q_R2",
                                    "Q_SK",  "M_SER", "M_INT"};

// A merchant's own terms from its row of the merchant table.
struct MerchantTerms {
  // Set when the merchant's SERVAR starts with "Y"; then service replaces settings.CSERVICE as the
  // rate.
  bool ownService = false;
  double service = 0;
  // Set when LEVELC starts with "-"; then the interest terms from systemTerms are used instead of
  // interest.
  bool systemInterest = false;
  InterestTerms interest;
};

// Performs one recalculation. It is built and run once per CALCLOOP call, and keeps its tables,
// code list and failures only for that run.
class CalcRun {
 public:
  // Members are built in declaration order: m_postingSettings before m_functions, which is made
  // from it, and m_functions before m_tables, which is given it.
  CalcRun(app::Services& services, CalcProgress& progress, Date first, Date last)
      : m_services(services),
        m_settings(services.settings()),
        m_progress(progress),
        m_first(first),
        m_last(last),
        m_postingSettings(m_settings),
        m_functions(weighing::programFunctions(m_postingSettings)),
        m_tables(services, &m_functions),
        m_workspace(m_tables.workspace()),
        m_access(m_tables.access()),
        m_rules(weighing::amountRules(m_settings)) {}

  // The steps must run in this order: clear zeroes the columns, the nine reposting passes post
  // into them, and rollForward reads what both left. Any failing step returns at once, which
  // leaves CNEEDCALC and the active date unchanged.
  CalcOutcome run() {
    if (!openTables()) return CalcOutcome::TablesNotOpened;
    if (!clear()) return CalcOutcome::Failed;
    // Returns the first outcome other than Done, which can be SourceNotOpened or Failed.
    for (int kind = 1; kind <= 9; ++kind) {
      const CalcOutcome posted = repost(kind);
      if (posted != CalcOutcome::Done) return posted;
    }
    if (!rollForward()) return CalcOutcome::Failed;
    if (!flush(*m_status)) return CalcOutcome::Failed;
    m_services.session.CNEEDCALC = false;
    app::ConfigFile& config = m_services.config.file;
    // Stores m_last as the active date; if saving fails, the error names the config file.
    if (!check(app::saveActiveDate(m_settings, config, m_last), config.path().string())) {
      return CalcOutcome::Failed;
    }
    return CalcOutcome::Done;
  }

 private:
  // Opens the merchant table (alias Company) and the status table on their first index. The Table
  // pointers are found only after both opens succeed. A missing cleared column is stored as -1 and
  // skipped later.
  bool openTables() {
    const yard::TableDef& merchants = yard::codeTable(2);
    const yard::TableDef& status = yard::statusTable();
    if (!m_access.OPEN(m_services.tablesFolder().string(), merchants.name, merchants.indexes[0].key,
                       false, merchants.displayName, merchants.indexes[0].file, kMerchants) ||
        !m_access.OPEN(m_services.dataFolder().string(), status.name, status.indexes[0].key, false,
                       status.displayName, status.indexes[0].file, weighing::kStatus)) {
      return false;
    }
    m_merchants = m_workspace.find(kMerchants);
    m_status = m_workspace.find(weighing::kStatus);
    for (const char* column : kCleared) m_clearedFields.push_back(field(*m_status, column));
    return openCodeList();
  }

  // Makes the merchant list anew: Code (character 10) and Date, with its index on "code".
  bool openCodeList() {
    // The list is created in the work folder as R_<user>.DBF. Any older .NTX of that name, found
    // without regard to case, is removed before the index on "code" is built. Any failure shows an
    // info box with the file name and makes run return TablesNotOpened.
    const std::string name = merchantListName(m_services.session.CUSER);
    const std::string base = storage::joinPath(m_services.workFolder().string(), name);
    const std::vector<storage::FieldSpec> fields = {{"Code", 'C', 10, 0}, {"Date", 'D', 8, 0}};
    Status s =
        storage::Table::create(m_services.files, base + ".DBF", fields, m_services.clock, true);
    if (s) {
      auto table =
          storage::Table::open(m_services.files, base + ".DBF", {.clock = m_services.clock});
      if (table) {
        m_codeList = &m_workspace.add(kCodeList, std::move(*table));
        if (auto index = m_services.files.findIgnoringCase(base + ".NTX")) {
          s = m_services.files.remove(*index);
        }
        if (s) {
          auto order = m_codeList->createIndex(base + ".NTX", "code", m_tables.keys());
          s = order ? m_codeList->setOrder(*order) : order.status();
        }
      } else {
        s = table.status();
      }
    }
    if (!s) {
      m_services.messages.info(text::th("ไม่สามารถเปิดแฟ้ม ") + name, text::th("ส่วนการเปิดแฟ้ม"));
      return false;
    }
    return true;
  }

  // -1 for a column the table lacks; number and the writers skip -1.
  int field(storage::Table& table, const char* name) {
    const auto f = table.fieldIndex(name);
    return f ? *f : -1;
  }

  // A failed read counts as 0 and its Status is kept in m_readFailure, so one bad field does not
  // stop the loop. clear and rollForward check it afterwards.
  double number(storage::Table& table, int f) {
    if (f < 0) return 0;
    auto v = table.number(f);
    if (!v) m_readFailure = v.status();
    return v ? *v : 0;
  }

  // Raises a Write error through the error handler and returns false whatever the handler does, so
  // each caller stops its step.
  bool check(Status s, const std::string& file) {
    if (s) return true;
    errors::ErrorInfo info;
    info.genCode = errors::GenCode::Write;
    info.subsystem = "VEMBA";
    info.description = s.message();
    info.operation = "CALCLOOP";
    info.fileName = file;
    info.canDefault = true;
    m_services.errors.raise(info);
    return false;
  }

  bool flush(storage::Table& table) { return check(table.commit(), table.path()); }

  // Step 0 is the clearing, 1 to 9 are the reposting kinds and 10 is the roll-forward; fraction is
  // the share of the run done.
  void show(int step, std::string text, std::string merchant, double fraction) {
    m_progress.update({step, std::move(text), std::move(merchant), fraction});
  }

  // A code is listed once, with the date it was first seen; later calls for the same trimmed code
  // change nothing. The latest failure is kept in m_listFailure, and the run checks it after clear
  // and after each kind.
  void addToList(std::string_view code, Date date) {
    std::string key = text::trimRight(code);
    if (!m_listed.insert(key).second) return;
    storage::Table& list = *m_codeList;
    Status s = list.append();
    if (s) s = list.putText(0, key);
    if (s) s = list.putDate(1, date);
    if (s) s = list.unlock();
    if (!s) m_listFailure = s;
  }

  // Walks the status rows from m_first and stops at the first row dated after m_last. Each row is
  // locked, its cleared columns are set to 0 and TIME is blanked, then it is unlocked. An
  // undeleted row with a nonzero M_BEG or P_BEG is listed, so a merchant that has balances but no
  // transactions is still rolled forward.
  bool clear() {
    show(0, text::th("ยกเลิกค่าการคำนวณเดิม"), {}, 0);
    storage::Table& status = *m_status;
    const int dateField = field(status, "DATE"), codeField = field(status, "CODE");
    const int timeField = field(status, "TIME");
    const int mBeg = field(status, "M_BEG"), pBeg = field(status, "P_BEG");
    m_workspace.select(weighing::kStatus);
    if (!check(status.seek(m_first.toYmd(), true), status.path())) return false;
    while (!status.eof()) {
      auto date = status.date(dateField);
      if (!date) return check(date.status(), status.path());
      if (*date > m_last) break;
      if (!m_access.REC_LOCK(0)) return check(m_access.lastFailure(), status.path());
      Status s = Status::ok();
      for (int f : m_clearedFields) {
        if (s && f >= 0) s = status.putNumber(f, 0);
      }
      if (s && timeField >= 0) s = status.putText(timeField, "");
      if (s) s = status.unlock();
      if (!s) return check(s, status.path());
      auto deleted = status.deleted();
      if (deleted && !*deleted && std::abs(number(status, mBeg)) + std::abs(number(status, pBeg)) != 0) {
        addToList(*status.text(codeField), *date);
      }
      if (!check(status.skip(), status.path())) return false;
    }
    return flush(status) && m_listFailure.isOk() && m_readFailure.isOk();
  }

  // Progress runs from 0.05 for kind 1 to 0.05 + 0.45 × 8 / 9 = 0.45 for kind 9. Kinds 1 to 6 are
  // read on their third index, with keys STAT + yyyymmdd + TMOUT and a "2" prefix on the bounds.
  // Kinds 7 to 9 are read on their first index, with DATE and TIME.
  CalcOutcome repost(int kind) {
    show(kind, text::th("ขั้นตอนการคำนวณที่ ") + std::to_string(kind), {},
         0.05 + 0.45 * (kind - 1) / 9.0);
    const yard::TableDef& def = yard::transactionTable(kind);
    const bool weighingKind = kind <= 6;
    const yard::IndexDef& index = weighingKind ? def.indexes[2] : def.indexes[0];
    if (!m_access.OPEN(m_services.dataFolder().string(), def.name, index.key, false, def.name,
                       index.file, weighing::kWdata)) {
      return CalcOutcome::SourceNotOpened;
    }
    storage::Table& wdata = *m_workspace.find(weighing::kWdata);
    const std::string prefix = weighingKind ? "2" : "";
    const std::string start = prefix + storage::STARTDAY(m_settings.CCUTTM, m_first);
    const std::string stop = prefix + storage::STOPDAY(m_settings.CCUTTM, m_last);
    const int statField = field(wdata, "STAT");
    const int dateField = field(wdata, weighingKind ? "DAYOUT" : "DATE");
    const int timeField = field(wdata, weighingKind ? "TMOUT" : "TIME");
    const int companyField = field(wdata, "COMPANY");
    const int sellerField = kind == 3 ? field(wdata, "FARMER") : -1;
    // A missing date, time or company column, or a missing STAT for kinds 1 to 6, makes the kind
    // fail as Invalid.
    if (dateField < 0 || timeField < 0 || companyField < 0 || (weighingKind && statField < 0)) {
      check(Status::error(StatusCode::Invalid, "a field of the source table is missing"),
            wdata.path());
      return CalcOutcome::Failed;
    }

    weighing::WorkingValues values;
    // The postings must leave the program's CNEEDCALC and Active alone: they are settled at the
    // end of the run.
    m_postingSettings = m_settings;
    // Both copies are refreshed for each kind, so changes made by one kind's postings do not carry
    // into the next.
    m_postingSession = m_services.session;
    weighing::WeighingContext context{m_workspace,         m_access,
                                      m_postingSettings,   m_services.messages,
                                      m_services.clock,    m_services.errors,
                                      m_postingSession,    values};
    context.recalculating = true;

    if (!check(wdata.seek(start, true), wdata.path())) return CalcOutcome::Failed;
    while (!wdata.eof()) {
      auto date = wdata.date(dateField);
      auto time = wdata.text(timeField);
      if (!date || !time) {
        check(date ? time.status() : date.status(), wdata.path());
        return CalcOutcome::Failed;
      }
      // The key is built in the same layout as the bound and compared with it as a string; the
      // first key past stop ends the kind.
      std::string key = prefix.empty() ? std::string() : std::string(*wdata.text(statField));
      key += date->isEmpty() ? std::string(8, ' ') : date->toYmd();
      key += *time;
      if (key > stop) break;
      auto deleted = wdata.deleted();
      if (deleted && !*deleted) {
        const std::string company(*wdata.text(companyField));
        const std::string seller = sellerField >= 0 ? std::string(*wdata.text(sellerField)) : "";
        // Posts the current record with direction +1; a failed posting ends the run as Failed.
        if (!weighing::UPSTATUS(context, kind, +1, false)) return CalcOutcome::Failed;
        addToList(company, *date);
        if (kind == 3) addToList(seller, *date);
      }
      if (!check(wdata.skip(), wdata.path())) return CalcOutcome::Failed;
    }
    // The source is closed so that the next kind can open under the same kWdata alias. The status
    // table is committed after each kind.
    Status closed = m_workspace.close(weighing::kWdata);
    if (!check(closed, def.name) || !flush(*m_status) || !m_listFailure) return CalcOutcome::Failed;
    return CalcOutcome::Done;
  }

  // The code is padded to the 10 characters of the merchant key. An unknown code keeps the
  // defaults: settings.CSERVICE as the service rate and the merchant interest terms with an empty
  // mode.
  MerchantTerms termsOf(std::string_view code) {
    storage::Table& m = *m_merchants;
    MerchantTerms t;
    if (!m.seek(text::padRight(code, 10)).isOk() || !m.found()) {
      // Not in the merchant table: the fields of the blank record, as the seek leaves it.
      t.interest.mode = "";
      return t;
    }
    t.ownService = startsWith(weighing::textOf(m, "SERVAR"), "Y");
    t.service = number(m, field(m, "SERVICE"));
    t.systemInterest = startsWith(weighing::textOf(m, "LEVELC"), "-");
    t.interest.mode = weighing::textOf(m, "LEVELC");
    const char* limits[] = {"LEVEL1", "LEVEL2", "LEVEL3", "LEVEL4"};
    const char* rates[] = {"INT_R1", "INT_R2", "INT_R3", "INT_R4", "INT_R5"};
    for (int i = 0; i < 4; ++i) t.interest.limits[i] = number(m, field(m, limits[i]));
    for (int i = 0; i < 5; ++i) t.interest.rates[i] = number(m, field(m, rates[i]));
    return t;
  }

  // Stands `status` on the row of (day, code), adding it when missing, and locks it.
  bool lockRow(Date day, std::string_view code) {
    m_workspace.select(weighing::kStatus);
    auto found = weighing::seekStatusRow(*m_status, day, code);
    if (!found) return check(found.status(), m_status->path());
    if (*found) return m_access.REC_LOCK(0) || check(m_access.lastFailure(), m_status->path());
    if (!m_access.ADD_REC(0)) return check(m_access.lastFailure(), m_status->path());
    Status s = m_status->putDate(m_col.date, day);
    if (s) s = m_status->putText(m_col.code, code);
    return check(s, m_status->path());
  }

  // Skips columns numbered -1 and always ends with unlock, which releases the lock that lockRow
  // took.
  bool write(std::initializer_list<std::pair<int, double>> values) {
    Status s = Status::ok();
    for (const auto& [f, v] : values) {
      if (s && f >= 0) s = m_status->putNumber(f, v);
    }
    if (s) s = m_status->unlock();
    return check(s, m_status->path());
  }

  // For each listed code and each day d from m_first to m_last, writes d's M_SER and M_INT, then d
  // + 1's M_BEG and P_BEG. Day d + 1 therefore reads the opening that day d wrote. Example: M_BEG
  // 1000, M_IN 500 and M_OUT 200 give before = 1300; with service 10 and no interest, d + 1 opens
  // at 1290. The row for m_last + 1 is written too, adding it when missing.
  bool rollForward() {
    storage::Table& status = *m_status;
    const auto f = [&](const char* n) { return field(status, n); };
    m_col = {f("DATE"), f("CODE"), f("M_BEG"), f("M_IN"), f("M_OUT"), f("M_TRN"), f("M_BUY"),
             f("M_MOV"), f("M_SCL"), f("M_OTH"), f("M_SER"), f("M_INT"), f("P_BEG"), f("P_IN"),
             f("P_OUT"), f("P_MOV"), f("P_INC"), f("P_ADJ"), f("P_TRN")};
    const InterestTerms system = systemTerms(m_settings);
    const app::Settings& settings = m_settings;
    const bool serviceOnOut = startsWith(settings.CCSERIO, "1");

    storage::Table& list = *m_codeList;
    // All codes are read from the list before any row is written.
    std::vector<std::string> codes;
    if (!check(list.goTop(), list.path())) return false;
    while (!list.eof()) {
      codes.emplace_back(text::trimRight(*list.text(0)));
      if (!check(list.skip(), list.path())) return false;
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const std::string& code = codes[i];
      show(10, text::th("คำนวณรหัสพ่อค้า ") + code, code,
           0.5 + 0.5 * static_cast<double>(i) / static_cast<double>(codes.size()));
      const MerchantTerms terms = termsOf(code);
      const InterestTerms& interestTerms = terms.systemInterest ? system : terms.interest;
      const double serviceRate = terms.ownService ? terms.service : settings.CSERVICE;
      for (Date d = m_first; d <= m_last; d = d.addDays(1)) {
        if (!lockRow(d, code)) return false;
        const auto n = [&](int column) { return number(status, column); };
        const double mBeg = n(m_col.mBeg);
        const double before = mBeg + n(m_col.mIn) - n(m_col.mOut) + n(m_col.mTrn) - n(m_col.mBuy) -
                               n(m_col.mMov) - n(m_col.mScl) - n(m_col.mOth);
        const double goods = n(m_col.pBeg) + n(m_col.pIn) + n(m_col.pMov) + n(m_col.pInc) -
                             n(m_col.pOut) + n(m_col.pAdj) + n(m_col.pTrn);
        // When CCSERIO starts with "1", service is charged on P_OUT; otherwise it is charged on
        // P_IN + P_TRN.
        const double quantity = serviceOnOut ? n(m_col.pOut) : n(m_col.pIn) + n(m_col.pTrn);
        const double service = serviceCharge(quantity, serviceRate, m_rules);
        const double base = interestBase(settings.CCALCBSER, mBeg, before, service);
        // Interest is charged only on a negative base, and is figured on its absolute value.
        const double charged = base < 0 ? interest(-base, interestTerms, m_rules) : 0;
        // Any read failure so far stops the run before this day's row is written.
        if (!m_readFailure) return check(m_readFailure, status.path());
        if (!write({{m_col.mSer, service}, {m_col.mInt, charged}})) return false;
        if (!lockRow(d.addDays(1), code)) return false;
        if (!write({{m_col.mBeg, before - charged - service}, {m_col.pBeg, goods}})) return false;
      }
    }
    return true;
  }

  struct Columns {
    int date, code, mBeg, mIn, mOut, mTrn, mBuy, mMov, mScl, mOth, mSer, mInt, pBeg, pIn, pOut,
        pMov, pInc, pAdj, pTrn;
  };

  app::Services& m_services;
  app::Settings& m_settings;
  CalcProgress& m_progress;
  Date m_first, m_last;
  app::Settings m_postingSettings;
  app::Session m_postingSession;
  expr::FunctionRegistry m_functions;
  yard::TableSession m_tables;  // after the functions its index keys may call
  storage::Workspace& m_workspace;
  storage::SharedAccess& m_access;
  weighing::AmountRules m_rules;
  // Owned by the workspace and set in openTables and openCodeList; they are valid only after those
  // steps succeed.
  storage::Table* m_merchants = nullptr;
  storage::Table* m_status = nullptr;
  storage::Table* m_codeList = nullptr;
  std::vector<int> m_clearedFields;
  // Trimmed codes already listed, which keep addToList from listing a code twice.
  std::set<std::string> m_listed;
  Status m_listFailure;
  Status m_readFailure;
  // Column numbers of the status table, filled at the start of rollForward.
  Columns m_col{};
};

}  // namespace

// Surrounding blanks are cut off the user: " AB " gives "R_AB".
std::string merchantListName(std::string_view user) {
  return "R_" + std::string(text::trimView(user));
}

// Each call builds a fresh CalcRun, so no state carries over from one call to the next.
CalcOutcome CALCLOOP(app::Services& services, CalcProgress& progress, Date first, Date last) {
  return CalcRun(services, progress, first, last).run();
}

}  // namespace vemba::close
