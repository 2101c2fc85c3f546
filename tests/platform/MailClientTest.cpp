// The mail component over a stand-in xdg-email.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/MailClient.h"
#include "tests/platform/mail/StandInMail.h"

using platform::TMailClient;

TEST(MailClientTest, WithoutXdgEmailThereIsNoMail) {
  // The attachment is set before sending, so the -1 stands for the absent program and not for an
  // empty message.
  TStandInMail mail(false);
  TMailClient client;
  EXPECT_FALSE(client.Available());
  client.Attachments = {"/tmp/picture.bmp"};
  EXPECT_EQ(client.Send(), -1);
}

TEST(MailClientTest, SendAttachesExactlyTheFileAndGivesTheExitStatus) {
  // Three different statuses show that Send hands on the number itself and not just success or
  // failure.
  for (const int status : {0, 1, 3}) {
    TStandInMail mail(true, status);
    TMailClient client;
    ASSERT_TRUE(client.Available());
    client.Attachments = {mail.Folder() + "/photo.tif"};
    EXPECT_EQ(client.Send(), status);
    EXPECT_EQ(mail.Arguments(), (std::vector<std::string>{"--attach", mail.Folder() + "/photo.tif"}));
  }
}

TEST(MailClientTest, AFileNameReachesTheMailProgramAsItIs) {
  TStandInMail mail;
  TMailClient client;
  // A shell would split this name at the blank and run the touch command; here it has to arrive as
  // one argument, quotes included.
  const std::string name = mail.Folder() + "/a b;$(touch x) `y` 'z'.bmp";
  client.Attachments = {name};
  // A subject that looks like an option must stay the value that follows --subject.
  client.Subject = "--to someone";
  int waits = 0;
  EXPECT_EQ(client.Send([&] { ++waits; }), 0);
  EXPECT_EQ(mail.Arguments(), (std::vector<std::string>{"--subject", "--to someone", "--attach", name}));
  EXPECT_FALSE(std::filesystem::exists(mail.Folder() + "/x"));
}
