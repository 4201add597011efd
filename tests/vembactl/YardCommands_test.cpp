// init, check, dump and eval --use through the real vembactl, as an installer runs them.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string out;  // standard output and error together
};

class YardCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vemba-ctl-XXXXXX").string();
    m_root = ::mkdtemp(pattern.data());
    m_yard = m_root + "/yard";
  }
  void TearDown() override { fs::remove_all(m_root); }

  Outcome vembactl(const std::string& args) const {
    const std::string command = "cd " + m_root + " && VEMBA_NOW='2026-03-02 06:30:00' " +
                                VEMBA_BINARY_DIR "/src/vembactl/vembactl " + args + " 2>&1";
    Outcome r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe) != nullptr) r.out += buf.data();
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  std::string m_root;
  std::string m_yard;
};

TEST_F(YardCommands, ANewDemoYardChecksCleanAndDumpsItsCodesInThai) {
  const Outcome init = vembactl("init yard --demo --password secret");
  ASSERT_EQ(init.code, 0) << init.out;
  EXPECT_NE(init.out.find("sign in as ADMIN"), std::string::npos) << init.out;

  const Outcome check = vembactl("check --config yard/VEMBA.INI");
  EXPECT_EQ(check.code, 0) << check.out;
  EXPECT_NE(check.out.find("17 tables checked, 0 faults"), std::string::npos) << check.out;

  const Outcome dump = vembactl("dump yard/product.dbf --index yard/PRODUCT.NTX --csv");
  ASSERT_EQ(dump.code, 0) << dump.out;
  EXPECT_EQ(dump.out.substr(0, dump.out.find('\n') + 1), "RECNO,DELETED,CODE,NAME,PRICE,REMARK1,REMARK2,REMARK3\r\n");
  EXPECT_NE(dump.out.find("1,,P01,ข้าวเปลือกหอมมะลิ,12500.0000,,,\r\n"), std::string::npos) << dump.out;

  const Outcome eval = vembactl("eval --config yard/VEMBA.INI --use c=yard/Company.DBF:3 "
                            "'alltrim(c->name)+\" \"+str(c->credit,3)+\" \"+CDRV1'");
  EXPECT_EQ(eval.code, 0) << eval.out;
  EXPECT_EQ(eval.out, "ร้านสมบูรณ์พาณิชย์   0 " + m_yard + "/\n");
}

// The way back in for a yard whose administrator cannot sign in: a new password and rights
// from the yard's machine, recorded in the audit trail.
TEST_F(YardCommands, UserResetsAPasswordAndRightsAndLeavesATrace) {
  ASSERT_EQ(vembactl("init yard --password secret").code, 0);
  const std::string all26(26, '6');
  const Outcome reset = vembactl("user admin --password fresh --rights " + all26 + " --config yard/VEMBA.INI");
  ASSERT_EQ(reset.code, 0) << reset.out;
  EXPECT_NE(reset.out.find("user ADMIN: password set"), std::string::npos) << reset.out;

  const Outcome audit = vembactl("dump yard/Audit.DBF --csv");
  ASSERT_EQ(audit.code, 0) << audit.out;
  EXPECT_NE(audit.out.find(",ADMIN,vembactl,รหัสผ่าน,,ตั้งรหัสผ่านใหม่"), std::string::npos) << audit.out;
  EXPECT_EQ(audit.out.find("fresh"), std::string::npos) << "no password in the trail";

  for (const char* refused : {"user NOBODY --password x --config yard/VEMBA.INI",
                              "user ADMIN --config yard/VEMBA.INI",
                              "user ADMIN --password x --rights 7 --config yard/VEMBA.INI"}) {
    const Outcome r = vembactl(refused);
    EXPECT_EQ(r.code, 1) << refused << "\n" << r.out;
    EXPECT_NE(r.out.find("vembactl: "), std::string::npos) << r.out;
  }
}

TEST_F(YardCommands, FaultsAndRefusalsExitNonZeroWithAReason) {
  ASSERT_EQ(vembactl("init yard").code, 0);
  const Outcome again = vembactl("init yard");
  EXPECT_EQ(again.code, 1);
  EXPECT_NE(again.out.find("already holds a yard"), std::string::npos) << again.out;

  // A table cut short in the middle of its header is a fault that check names.
  fs::resize_file(m_yard + "/Farmer.DBF", 40);
  const Outcome check = vembactl("check --config yard/VEMBA.INI");
  EXPECT_EQ(check.code, 1) << check.out;
  EXPECT_NE(check.out.find("Farmer.DBF"), std::string::npos) << check.out;

  const Outcome dump = vembactl("dump yard/Company.DBF --index yard/none.ntx");
  EXPECT_EQ(dump.code, 1);
  EXPECT_NE(dump.out.find("no such index"), std::string::npos) << dump.out;
}

}  // namespace
