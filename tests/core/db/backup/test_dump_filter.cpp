/*
 * Checks refusedDumpStatement, which returns an empty string for dump text it accepts and
 * otherwise a message that begins with "baris " and the number of the refused statement's line.
 * One test passes a whole dump made of the forms the dump tool writes, one runs a table of refused
 * inputs through the same two checks, and one pins the exact message so that the line counting is
 * fixed.
 */
#include "DumpFilter.h"

#include <gtest/gtest.h>

namespace {

// What mariadb-dump writes, in its own forms.
TEST(DumpFilter, LetsThroughWhatADumpIsMadeOf)
{
    const QByteArray dump =
        "/*M!999999\\- enable the sandbox mode */ \n"
        "-- MariaDB dump 10.19\n"
        "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;\n"
        "/*!40101 SET NAMES utf8mb4 */;\n"
        "/*!40103 SET TIME_ZONE='+00:00' */;\n"
        "/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;\n"
        "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;\n"
        "/*M!100616 SET @OLD_NOTE_VERBOSITY=@@NOTE_VERBOSITY, NOTE_VERBOSITY=0 */;\n"
        "DROP TABLE IF EXISTS `tmember`;\n"
        "/*!40101 SET character_set_client = utf8mb4 */;\n"
        "CREATE TABLE `tmember` (\n"
        "  `idmember` varchar(50) NOT NULL,\n"
        "  `email` decimal(19,4) DEFAULT 0.0000,\n"
        "  `tgl` datetime DEFAULT current_timestamp(),\n"
        "  PRIMARY KEY (`idmember`)\n"
        ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;\n"
        "LOCK TABLES `tmember` WRITE;\n"
        "/*!40000 ALTER TABLE `tmember` DISABLE KEYS */;\n"
        "INSERT INTO `tmember` VALUES\n"
        "('1','O\\'Brien; -- \\\\ #',1.5000,NULL),\n"
        "('2','a\"b /* c */ `d`',-3.0000,'2031-06-07 10:00:00'),(_binary 'x',0x0A,1.5e-05,X'0A');\n"
        "/*!40000 ALTER TABLE `tmember` ENABLE KEYS */;\n"
        "UNLOCK TABLES;\n"
        "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n"
        "-- Dump completed on 2031-06-07 10:00:00\n";
    // An empty result means nothing was refused. Comparing as std::string makes gtest print the
    // refusal text when this fails.
    EXPECT_EQ(refusedDumpStatement(dump).toStdString(), "");
}

// Each is refused with the line it stands on; a note of why is enough.
TEST(DumpFilter, RefusesAnythingElse)
{
    // Each case pairs an input with one fragment of its expected refusal, so the reason is matched
    // by containment and the rest of the wording may change.
    const struct {
        // A QByteArray built with an explicit length is what lets the last case carry an embedded
        // NUL byte past the string literal's end.
        QByteArray text;
        const char *why;
    } cases[] = {
        {"INSERT INTO live.tuser VALUES ('x');", "nama database"},
        {"INSERT INTO `live` . `tuser` VALUES ('x');", "nama database"},
        {"DROP DATABASE live;", "TABLE diharapkan"},
        {"/*!40000 DROP DATABASE IF EXISTS `live`*/;", "TABLE diharapkan"},
        {"CREATE DATABASE live;", "TABLE diharapkan"},
        {"USE live;", "perintah USE"},
        {"\\! touch /tmp/x", "perintah klien"},
        {"system touch /tmp/x", "perintah system"},
        {"connect live", "perintah connect"},
        {"\\r live", "perintah klien"},
        {"/*M!100000 \\r live */", "perintah klien"},
        {"SET @s='DROP DATABASE live';", "variabel diisi"},
        {"PREPARE s FROM @s;", "perintah PREPARE"},
        {"DELIMITER ;;", "perintah DELIMITER"},
        {"CREATE PROCEDURE p() BEGIN END;", "TABLE diharapkan"},
        {"SELECT 'x' INTO OUTFILE '/tmp/x';", "perintah SELECT"},
        {"INSERT INTO t VALUES (load_file('/etc/passwd'));", "bukan nilai tetap"},
        {"INSERT INTO t SELECT * FROM u;", "VALUES diharapkan"},
        {"INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a=2;", "sisa pernyataan"},
        {"CREATE TABLE t (a int) ENGINE=CONNECT;", "ENGINE=CONNECT"},
        {"CREATE TABLE t (a int) DATA DIRECTORY='/tmp';", "DIRECTORY"},
        {"CREATE TABLE t (a int) SELECT 1;", "SELECT"},
        {"SET GLOBAL general_log=1;", "'=' diharapkan"},
        {"SET sql_log_bin=0;", "SET sql_log_bin"},
        {"SET NAMES gbk;", "set karakter gbk"},
        {"SET character_set_client='sjis';", "character_set_client"},
        {"SET SQL_MODE='NO_BACKSLASH_ESCAPES';", "SQL_MODE"},
        {"SET SQL_MODE=ANSI_QUOTES;", "SQL_MODE"},
        {"SET STATEMENT max_statement_time=1 FOR DROP TABLE t;", "'=' diharapkan"},
        {"CALL p();", "perintah CALL"},
        {"GRANT ALL ON t TO x;", "perintah GRANT"},
        {"ALTER TABLE t ADD COLUMN b int;", "ENABLE diharapkan"},
        // The client skips a line that starts with "--" between statements only; within
        // one its quote opens a string.
        {"--'\n\\r live\n--'", "tanpa spasi"},
        {"INSERT INTO t VALUES (1,\n--'\n,'x');\\r live\n--'", "tanpa spasi"},
        // Strings, names and comments that run over a line could be read apart.
        {"INSERT INTO t VALUES ('a\n');", "tidak selesai di barisnya"},
        {"/* a\n*/ SET NAMES utf8mb4;", "tidak selesai di barisnya"},
        {"/*!40101 SET NAMES utf8mb4\n*/;", "tidak selesai di barisnya"},
        {"CREATE TABLE `a\\` (x int);", "garis miring terbalik"},
        {QByteArray("INSERT INTO t VALUES (1)\0;", 26), "NUL"},
    };
    // Every case makes two checks, and both print the input and the actual refusal when they fail,
    // so one bad case does not hide the others.
    for (const auto &c : cases) {
        const QString why = refusedDumpStatement(c.text);
        // The line prefix is required for every refusal, including the multi-line inputs whose
        // fault lies on a later line.
        EXPECT_TRUE(why.startsWith(u"baris "_qs)) << c.text.data() << ": " << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.why)))
            << c.text.data() << ": " << why.toStdString();
    }
}

// Blank lines and "--" comment lines still count toward the line number.
TEST(DumpFilter, NamesTheLineOfTheStatement)
{
    // Tracing the lines: 1 is SET NAMES, 2 is blank, 3 is the comment, and 4 is TRUNCATE, so
    // numbering starts at 1 and the whole message must match exactly.
    EXPECT_EQ(refusedDumpStatement("SET NAMES utf8mb4;\n\n-- a comment\nTRUNCATE TABLE t;\n"),
              u"baris 4: perintah TRUNCATE"_qs);
}

} // namespace
