#pragma once
// A yard in a temporary folder with one transaction record open under "wdata", and everything
// a ticket print needs around it: recording messages, sounds, print service and error sink,
// the formula environment, the path resolver. Fonts 4-6 get distinct faces so transcripts
// show which one a text used.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/SettingsVariables.h"
#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "support/TestServices.h"
#include "platform/PathResolver.h"
#include "platform/Sound.h"
#include "storage/SharedAccess.h"
#include "tickets/TicketPrinter.h"
#include "print/RecordingPrintJob.h"
#include "weighing/ProgramFunctions.h"
#include "support/TempYard.h"
#include "yard/TableSession.h"
#include "yard/RecordSeal.h"
#include "yard/RecordSeal.h"
#include "yard/WorkspaceData.h"

namespace vemba::testing {

class TicketYard {
 public:
  TicketYard() {
    auto& s = yard.settings;
    test.session.CUSER = "ADMIN";
    const char* faces[] = {"Face4", "Face5", "Face6"};
    const char* heights[] = {"-30", "-40", "-50"};
    std::string* face[] = {&s.CFONT4, &s.CFONT5, &s.CFONT6};
    std::string* height[] = {&s.CHEIGHT4, &s.CHEIGHT5, &s.CHEIGHT6};
    std::string* width[] = {&s.CWIDTH4, &s.CWIDTH5, &s.CWIDTH6};
    for (int i = 0; i < 3; ++i) {
      *face[i] = faces[i];
      *height[i] = heights[i];
      *width[i] = "0";
    }
    s.CPEN1 = "1";
    s.CPEN2 = "2";
    s.CPEN3 = "3";
    app::publishSettings(s, settingsScope);
  }

  // Writes the form file `name`.txt into the tables folder (CP874 bytes).
  void writeForm(const std::string& name, const std::string& bytes) {
    std::ofstream out(yard.tables / (name + ".txt"), std::ios::binary);
    out << bytes;
  }

  // Appends a record to `table` with the fields (CP874 texts), sealed when `seal` is set
  // (weighing tables), and opens the table under "wdata" standing on it.
  void addRecord(const std::string& table, FieldList fields, bool seal) {
    yard.add(table, fields);
    open(table, 1);
    if (seal) {
      storage::Table& t = wdata();
      const auto sealed = yard::readSealedFields(t);
      ASSERT_TRUE(sealed.isOk());
      const yard::Seal s = yard::makeSeal(yard::sealChecksum(*sealed), 4711, 3600);
      ASSERT_TRUE(t.lockRecord().isOk());
      TempYard::put(t, {{"DATA1", static_cast<double>(s.data1)},
                        {"DATA2", static_cast<double>(s.data2)},
                        {"DATA3", static_cast<double>(s.data3)}});
      ASSERT_TRUE(t.commit().isOk());
      ASSERT_TRUE(t.unlock().isOk());
    }
  }

  void open(const std::string& table, std::uint32_t recno) {
    const auto* def = yard::findTable(table);
    ASSERT_NE(def, nullptr);
    const auto folder = def->folder == yard::Folder::Tables ? yard.tables : yard.data;
    auto t = storage::Table::open(yard.fs, (folder / (def->name + ".DBF")).string(),
                                  {.clock = yard.clock});
    ASSERT_TRUE(t.isOk()) << t.status().message();
    workspace.add("wdata", std::move(*t));
    ASSERT_TRUE(wdata().goTo(recno).isOk());
  }

  storage::Table& wdata() { return *workspace.find("wdata"); }

  double number(const char* field) { return *wdata().number(*wdata().fieldIndex(field)); }

  tickets::TicketPrinter printer(tickets::TicketOptions options = {}) {
    return tickets::TicketPrinter(services, tables, env, std::move(options));
  }

  // The yard's services printing through `printing` instead of the recording service.
  app::Services printingTo(print::PrintService& printing) {
    const app::Services& s = services;
    return {s.config, s.files, s.messages, s.sounds, s.clock, printing, s.errors, s.openTables,
            s.session};
  }

  TempYard yard;
  platform::PathResolver& paths = yard.configuration.paths;
  RecordingMessages& messages = yard.messages;
  platform::FixedClock& clock = yard.clock;
  TestServices& test = yard.test;
  app::Services& services = yard.services;
  platform::RecordingSoundPlayer& sound = test.player;
  print::RecordingPrintService& print = test.printing;
  RecordingErrorSink& errors = test.errors;
  expr::FunctionRegistry functions = weighing::programFunctions(yard.settings);
  yard::TableSession tables{services, &functions};
  storage::Workspace& workspace = tables.workspace();
  storage::SharedAccess& access = tables.access();
  yard::WorkspaceData data{&workspace};
  expr::Variables settingsScope;
  expr::Environment env{&data, {&settingsScope}, &functions, nullptr};
};

}  // namespace vemba::testing
