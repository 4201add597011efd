/*
 * Replays a generated plan through the station's screens, then closes the period. eventsOf
 * flattens the plan's weigh-ins, weigh-outs, documents, corrections and marks into one list
 * ordered by moment. makeHistory walks that list, signing in the operator for weighings and the
 * admin for everything else, and moves the fixed clock to each event's moment before acting.
 * Ticket numbers from weigh-ins and documents are kept by plan index, so later corrections and
 * marks can name their records. The first refusal ends the run, with the event's date and time put
 * before the reason.
 */
#include "demo/DemoHistory.h"

#include <algorithm>
#include <vector>

#include "demo/DemoDesk.h"
#include "demo/DemoPlan.h"
#include "platform/Clock.h"

namespace vemba::demo {
namespace {

// One thing done at one moment, in the order of the day.
struct Event {
  enum Type { WeighIn, WeighOut, Document, Correction, Mark };
  DateTime at;
  std::size_t order = 0;  // keeps the plan's order between events of the same moment
  Type type = WeighIn;
  std::size_t item = 0;  // index into the plan's list of that type
};

std::vector<Event> eventsOf(const Plan& plan) {
  std::vector<Event> events;
  auto add = [&events](DateTime at, Event::Type type, std::size_t item) {
    // The order is the insertion index, so at one moment visits come before documents, then
    // corrections, then marks, each list in its own order.
    events.push_back({at, events.size(), type, item});
  };
  for (std::size_t n = 0; n < plan.visits.size(); ++n) {
    add(plan.visits[n].in, Event::WeighIn, n);
    if (plan.visits[n].out) add(*plan.visits[n].out, Event::WeighOut, n);
  }
  for (std::size_t n = 0; n < plan.documents.size(); ++n) {
    add(plan.documents[n].at, Event::Document, n);
  }
  for (std::size_t n = 0; n < plan.corrections.size(); ++n) {
    add(plan.corrections[n].at, Event::Correction, n);
  }
  for (std::size_t n = 0; n < plan.marks.size(); ++n) add(plan.marks[n].at, Event::Mark, n);
  // std::sort is not stable, so the order field alone decides between events of the same moment.
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.at != b.at ? a.at < b.at : a.order < b.order;
  });
  return events;
}

Status failedAt(const Event& e, const Status& why) {
  return Status::error(why.code(), "demo history, " + e.at.date.toDmy() + " " + e.at.timeText() +
                                       ": " + why.message());
}

}  // namespace

Result<HistorySummary> makeHistory(const HistoryOptions& options, const platform::Clock& clock) {
  if (options.days < 1 || options.days > 60) {
    return Status::error(StatusCode::Invalid, "the history covers 1 to 60 days");
  }
  HistorySummary summary;
  summary.last = clock.today().addDays(-1);
  // Both ends count: with days = 60, first is last minus 59 days.
  summary.first = summary.last.addDays(1 - options.days);
  const Plan plan = makePlan(summary.first, summary.last, options.seed);

  // The screens' clock stands on the moment of the action being replayed; the machine's clock
  // is never touched.
  platform::FixedClock stepping(DateTime{summary.first, 6 * 3600});
  auto opened = DemoDesk::open(options.configFile, stepping, clock, options.seed);
  if (!opened) return opened.status();
  DemoDesk& desk = **opened;
  if (Status s = desk.beginOn(summary.first); !s) return s;

  std::vector<std::string> visitTickets(plan.visits.size());
  std::vector<std::string> documentTickets(plan.documents.size());
  // Points at whichever option string was last signed in; comparing addresses signs in again only
  // when the event's role differs from the previous event's.
  const std::string* signedIn = nullptr;
  for (const Event& e : eventsOf(plan)) {
    const bool weighing = e.type == Event::WeighIn || e.type == Event::WeighOut;
    const std::string& user = weighing ? options.operatorCode : options.adminCode;
    if (signedIn != &user) {
      if (Status s = desk.signIn(user); !s) return failedAt(e, s);
      signedIn = &user;
    }
    // The clock moves after any sign-in, so a sign-in happens at the previous event's moment, or
    // at 06:00 of the first day.
    stepping.set(e.at);
    Status done = Status::ok();
    switch (e.type) {
      case Event::WeighIn: {
        auto ticket = desk.weighIn(plan.visits[e.item]);
        if (!ticket) return failedAt(e, ticket.status());
        visitTickets[e.item] = *ticket;
        ++summary.weighings;
        break;
      }
      case Event::WeighOut:
        done = desk.weighOut(plan.visits[e.item]);
        break;
      case Event::Document: {
        const Document& d = plan.documents[e.item];
        auto number = desk.saveDocument(d);
        if (!number) return failedAt(e, number.status());
        documentTickets[e.item] = *number;
        // Any kind other than 7 or 8 is counted as a stock adjustment.
        ++(d.kind == 7   ? summary.deposits
           : d.kind == 8 ? summary.withdrawals
                         : summary.adjustments);
        break;
      }
      case Event::Correction: {
        const Correction& c = plan.corrections[e.item];
        // The kind is taken from the record being corrected, because the desk finds records by
        // kind and ticket.
        const int kind = c.ofVisit ? plan.visits[c.item].kind : plan.documents[c.item].kind;
        done =
            desk.correct(kind, c.ofVisit ? visitTickets[c.item] : documentTickets[c.item], c.value);
        summary.corrections += done ? 1 : 0;
        break;
      }
      case Event::Mark: {
        const Mark& k = plan.marks[e.item];
        const int kind = k.ofVisit ? plan.visits[k.item].kind : plan.documents[k.item].kind;
        done = desk.mark(kind, k.ofVisit ? visitTickets[k.item] : documentTickets[k.item]);
        summary.marks += done ? 1 : 0;
        // A marked visit that never got its weigh-out is subtracted here ahead of the count below.
        // For example, 3 visits without a weigh-out and 1 of them marked gives -1 + 3 = 2 waiting.
        if (done && k.ofVisit && !plan.visits[k.item].out) --summary.waiting;
        break;
      }
    }
    // Weigh-ins and documents have already returned on failure; the other event types end here.
    if (!done) return failedAt(e, done);
  }
  for (const Visit& v : plan.visits) summary.waiting += v.out ? 0 : 1;

  // The close runs as the admin, so a run whose last event was a weighing signs in once more.
  if (signedIn != &options.adminCode) {
    if (Status s = desk.signIn(options.adminCode); !s) return s;
  }
  if (Status s = desk.closePeriod(summary.first, summary.last); !s) return s;
  return summary;
}

std::string describe(const HistorySummary& s) {
  return "history from " + s.first.toDmy() + " to " + s.last.toDmy() + ": " +
         std::to_string(s.weighings) + " weighings (" + std::to_string(s.waiting) +
         " still waiting), " + std::to_string(s.deposits) + " deposits, " +
         std::to_string(s.withdrawals) + " withdrawals, " + std::to_string(s.adjustments) +
         " stock adjustments, " + std::to_string(s.corrections) + " corrections, " +
         std::to_string(s.marks) + " deletion marks; balances calculated up to " + s.last.toDmy();
}

}  // namespace vemba::demo
