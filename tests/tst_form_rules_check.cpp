#include "support/MainWindowFixture.h"

#include "formmodel/FormDeclaration.h"
#include "formmodel/FormVocabulary.h"
#include "rules/RuleChecker.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What a form has, by control id: selectors with their value edits, edits
// written as typed, the verdict radio buttons, the check boxes that add to
// the rule, and what it needs before it adds anything.
struct SelectorControls
{
    int combo;
    int value;
    int entries;
};

// The shut-down and restart check boxes with their seconds, and the run
// option with its path, as the forms declare them.
using Trio = rules::ShutdownRestartRun;

struct FormControls
{
    QString item;
    QList<SelectorControls> selectors;
    QList<int> edits;
    QList<int> verdicts;
    QList<int> ticks;
    Trio trio;
    Fill needed;
    bool emptyStops = false; // left empty, it blocks or kills for every process
};

// Values as analysts type them: Chinese, blanks, backslashes, comment marks,
// "&&" and the punctuation sanitising turns into "?".
const QString kTyped = u"C:\\Program Files\\工具 //x /*y*/ a&&b.exe"_s;
const QString kSelectorValue = u"a,b(c);{d}#e"_s;
const QString kCustomValue = u"自定义 值 a&&b"_s; // no ( ) ; { } # in a custom condition

const QList<FormControls> &Forms()
{
    static const QList<FormControls> forms = {
        {u"创建进程"_s, {{1008, 1011, 9}, {1009, 1013, 9}}, {1012}, {1014, 1015},
         {1017, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1030, 1040}, {1026, 1035, 1027, 1036, 1028, 1038}, {}, true},
        {u"打开进程"_s, {{1053, 1054, 9}, {1055, 1056, 9}}, {1057}, {1058, 1066}, {}, {}, {}, true},
        {u"销毁进程"_s, {{1028, 1029, 9}, {1031, 1032, 9}}, {1030}, {1034}, {1040},
         {1033, 1036, 1035, 1037, 1038, 1039}, {}},
        {u"查杀进程"_s, {{1071, 1072, 9}, {1073, 1074, 9}}, {1075, 1076, 1077}, {}, {}, {}, {}, true},
        {u"启动进程"_s, {}, {1081}, {}, {}, {}, {Type(1081, kTyped)}},
        {u"动态库"_s, {{1088, 1089, 9}, {1090, 1091, 8}}, {1092}, {1093, 1094}, {1096, 1097, 1098, 1099, 1106},
         {1100, 1101, 1102, 1103, 1104, 1105}, {}, true},
        {u"驱动"_s, {{1110, 1111, 8}}, {}, {1112, 1113}, {1121}, {1115, 1116, 1117, 1118, 1119, 1120}, {}, true},
        {u"文件"_s, {{1124, 1126, 9}}, {1127, 1128, 1145}, {1129, 1130, 1031, 1032, 1033, 1034},
         {1132, 1133, 1134, 1135, 1142, 1280, 1281, 1282, 1283, 1285}, {1136, 1137, 1138, 1139, 1140, 1141}, {}, true},
        {u"注册表"_s, {{1145, 1146, 9}}, {1147, 1148}, {1149, 1150}, {1152, 1153, 1154, 1155, 1284, 1285, 1286},
         {1156, 1157, 1158, 1159, 1160, 1161}, {}, true},
        {u"数据连接"_s, {{1170, 1171, 9}}, {1172, 1167, 1189, 1191}, {1173, 1174, 1165, 1164},
         {1176, 1179, 1180, 1181}, {1182, 1183, 1184, 1185, 1186, 1187}, {}},
        {u"HTTP"_s, {{1194, 1195, 9}}, {1193, 1196}, {1197, 1198}, {1200, 1201, 1202, 1210},
         {1204, 1205, 1206, 1207, 1208, 1209}, {}, true},
        {u"DNS"_s, {{1194, 1195, 9}}, {1193, 1196}, {1197, 1198}, {1200, 1201, 1202, 1210},
         {1204, 1205, 1206, 1207, 1208, 1209}, {}, true},
        {u"回调检测"_s, {{1213, 1214, 9}}, {1220, 1221}, {1222, 1223}, {1216, 1217, 1218, 1219}, {}, {}},
        {u"远程线程"_s, {{1237, 1238, 9}}, {1236, 1239}, {1240, 1241}, {1244, 1245, 1246, 1247},
         {1248, 1249, 1250, 1251, 1252, 1253}, {}, true},
        {u"窗口"_s, {{1269, 1270, 6}}, {1259, 1261, 1262, 1263, 1266, 1267, 1272},
         {1255, 1256, 1257, 1258, 1260, 1264, 1265, 1268}, {}, {}, {}},
    };
    return forms;
}

// The run option and one of the pair ticked, each with its value typed.
Fill TickTrio(const Trio &trio, bool restart)
{
    if (trio.run == 0)
        return {};
    const int box = restart ? trio.restart : trio.shutdown;
    const int seconds = restart ? trio.restartSeconds : trio.shutdownSeconds;
    // "&&" in a value is ambiguous only next to an unknown action; one row
    // types none, so that every action the form writes is seen on its own.
    const QString path = restart ? kTyped : u"C:\\工具\\run.exe /q"_s;
    return {Click(box), Type(seconds, restart ? u"30 &&x"_s : u"30"_s), Click(trio.run), Type(trio.runPath, path)};
}

// Checked values that are typed: ports, times and probabilities the forms accept.
Fill CheckedValues(const QString &item)
{
    if (item == u"数据连接"_s)
        return {Type(1168, u"80-443"_s), Type(1190, u"65535"_s), Type(1147, u"udp"_s)};
    if (item == u"启动进程"_s)
        return {Type(1082, u"08:00-18:30"_s), Type(1083, u"50"_s)};
    return {};
}

Fill TypeEverything(const FormControls &form)
{
    Fill fill = form.needed;
    for (int edit : form.edits)
        fill.append(Type(edit, kTyped));
    for (const SelectorControls &selector : form.selectors)
        fill.append(Type(selector.value, kSelectorValue));
    fill.append(CheckedValues(form.item));
    return fill;
}

void AddRows(const FormControls &form)
{
    const auto row = [&](const QString &what, const Fill &fill, bool custom = false, bool everyProcess = false) {
        const QStringList warnings = everyProcess ? QStringList{u"catch-all"_s} : QStringList{};
        QTest::addRow("%s: %s", qPrintable(form.item), qPrintable(what)) << form.item << fill << custom << warnings;
    };
    row(u"defaults"_s, form.needed, false, form.emptyStops);
    Fill ticked = TypeEverything(form);
    for (int tick : form.ticks)
        ticked.append(Click(tick));
    row(u"everything typed and ticked, shut-down"_s, ticked + TickTrio(form.trio, false));
    row(u"everything typed and ticked, restart"_s, ticked + TickTrio(form.trio, true));
    for (int verdict : form.verdicts)
        row(u"verdict %1 with everything typed"_s.arg(verdict), TypeEverything(form) + Fill{Click(verdict)});
    for (const SelectorControls &selector : form.selectors) {
        for (int entry = 0; entry < selector.entries; ++entry) {
            const bool custom = entry == selector.entries - 1;
            row(u"selector %1 entry %2"_s.arg(selector.combo).arg(entry),
                form.needed + Fill{Pick(selector.combo, entry), Type(selector.value, custom ? kCustomValue : kSelectorValue)},
                custom);
        }
        row(u"selector %1 typed over"_s.arg(selector.combo),
            form.needed + Fill{Type(selector.value, kSelectorValue), TypeInCombo(selector.combo, u"x"_s)}, false,
            form.emptyStops);
    }
}

} // namespace

// Whatever a form writes, the checker reads without an error, and without a
// warning unless a custom condition is in it; a form left empty (or with its
// selector typed over) that blocks or kills draws the warning that its rule
// acts on every process, and only that.
class TestFormRulesCheck final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void formOutputChecksClean_data();
    void formOutputChecksClean();
};

void TestFormRulesCheck::cleanup()
{
    QVERIFY(NoStrayWindows());
}

void TestFormRulesCheck::formOutputChecksClean_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QStringList>("warnings");
    for (const FormControls &form : Forms())
        AddRows(form);
}

void TestFormRulesCheck::formOutputChecksClean()
{
    QFETCH(QString, item);
    QFETCH(Fill, fill);
    QFETCH(bool, custom);
    QFETCH(QStringList, warnings);
    MainWindowFixture window;
    QVERIFY(window.show(item));
    QVERIFY(window.apply(fill));
    QVERIFY(window.clickAdd());
    QVERIFY2(window.messages().isEmpty(), qPrintable(window.messageTexts().join(u'\n')));
    const QString text = window.bufferText();
    QVERIFY(!text.isEmpty());
    QStringList found;
    QStringList codes;
    for (const rules::Diagnostic &diagnostic : rules::CheckRules(text, rules::FormVocabulary())) {
        if (custom && rules::SeverityOf(diagnostic.code) == rules::Severity::Warning)
            continue;
        found.append(rules::CodeName(diagnostic.code) + u": "_s
                     + rules::DiagnosticMessage(diagnostic, text, rules::Language::English));
        codes.append(rules::CodeName(diagnostic.code));
    }
    QVERIFY2(codes == warnings, qPrintable(found.join(u'\n') + u"\nin\n"_s + text));
}

QTEST_MAIN(TestFormRulesCheck)
#include "tst_form_rules_check.moc"
