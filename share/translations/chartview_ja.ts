<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>BarLayout</name>
    <message>
        <source>Nothing to draw: no bar has a finite non-zero value</source>
        <translation>表示できる棒がありません: 有限でゼロ以外の値なし</translation>
    </message>
</context>
<context>
    <name>ChartSummary</name>
    <message>
        <source>+%1 more</source>
        <translation>ほか %1 件</translation>
    </message>
    <message>
        <source>pie chart</source>
        <translation>円グラフ</translation>
    </message>
    <message>
        <source>bar chart</source>
        <translation>棒グラフ</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1 slice</source>
        <translation>扇形 %1 個</translation>
    </message>
    <message>
        <source>%1 slices</source>
        <translation>扇形 %1 個</translation>
    </message>
    <message>
        <source>%1 group</source>
        <translation>グループ %1 個</translation>
    </message>
    <message>
        <source>%1 groups</source>
        <translation>グループ %1 個</translation>
    </message>
    <message>
        <source>%1 series</source>
        <translation>系列 %1 個</translation>
    </message>
    <message>
        <source>; values from %1 to %2</source>
        <translation>。値は %1 から %2</translation>
    </message>
</context>
<context>
    <name>FocusOverlay</name>
    <message>
        <source>groups %1</source>
        <translation>グループ %1</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>Chart viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open chart records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chart records (*.chartview *.dat);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chartview-open: %1: the name holds &quot;|&quot;, which chartview cannot take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chartview: %1: cannot be read (exit status %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoadSequence</name>
    <message>
        <source>too large for memory (ran out while building the chart)</source>
        <translation>大きすぎてメモリーに収まりません (グラフの作成中に不足)</translation>
    </message>
</context>
<context>
    <name>PieLayout</name>
    <message>
        <source>1 share label not shown</source>
        <translation>割合ラベル 1 個を省略</translation>
    </message>
    <message>
        <source>%1 share labels not shown</source>
        <translation>割合ラベル %1 個を省略</translation>
    </message>
    <message>
        <source>Nothing to draw: no slice has a positive value</source>
        <translation>表示できる扇形がありません: 正の値なし</translation>
    </message>
</context>
<context>
    <name>QtMessages</name>
    <message>
        <source>no X display set (DISPLAY)</source>
        <translation>X ディスプレイが設定されていません (DISPLAY)</translation>
    </message>
    <message>
        <source>cannot connect to X display %1</source>
        <translation>X ディスプレイ %1 に接続できません</translation>
    </message>
    <message>
        <source>cannot connect to Wayland display %1</source>
        <translation>Wayland ディスプレイ %1 に接続できません</translation>
    </message>
    <message>
        <source>the %1 platform plugin could not start</source>
        <translation>プラットフォームプラグイン %1 を開始できません</translation>
    </message>
    <message>
        <source>no Qt platform plugin %1 (QT_QPA_PLATFORM)</source>
        <translation>Qt プラットフォームプラグイン %1 がありません (QT_QPA_PLATFORM)</translation>
    </message>
    <message>
        <source>display connection lost</source>
        <translation>ディスプレイとの接続が失われました</translation>
    </message>
    <message>
        <source>no display: %1</source>
        <translation>ディスプレイがありません: %1</translation>
    </message>
</context>
<context>
    <name>QtStartup</name>
    <message>
        <source>address-space limit of %1 is below the %2 needed to start</source>
        <translation>アドレス空間の制限 %1 が起動に必要な %2 を下回っています</translation>
    </message>
    <message>
        <source>cannot start a thread: %1</source>
        <translation>スレッドを開始できません: %1</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>+%1 more series</source>
        <translation>ほか %1 系列</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>records %1–%2 (%3)</source>
        <translation>レコード %1–%2 (%3 件)</translation>
    </message>
    <message>
        <source>%1: no finite value</source>
        <translation>%1: 有限の値なし</translation>
    </message>
    <message>
        <source>%1: largest %2, smallest %3</source>
        <translation>%1: 最大 %2、最小 %3</translation>
    </message>
    <message>
        <source>empty cell</source>
        <translation>空のセル</translation>
    </message>
    <message>
        <source>not a finite value</source>
        <translation>有限の値ではない</translation>
    </message>
    <message>
        <source>negative value</source>
        <translation>負の値</translation>
    </message>
    <message>
        <source>not drawn and not ranked: %1</source>
        <translation>描画も順位付けもしない: %1</translation>
    </message>
    <message>
        <source>%1 of the total</source>
        <translation>全体の %1</translation>
    </message>
    <message>
        <source>%1 of %2 by value</source>
        <translation>値の大きさで %2 個中 %1</translation>
    </message>
    <message>
        <source>slices %1–%2: %3 to %4</source>
        <translation>扇形 %1–%2: %3 から %4</translation>
    </message>
    <message>
        <source>%1 slices drawn as one, together %2 of the total</source>
        <translation>%1 個の扇形をまとめて描画、合計で全体の %2</translation>
    </message>
    <message>
        <source>largest: %1, %2 (%3)</source>
        <translation>最大: %1、%2 (%3)</translation>
    </message>
</context>
<context>
    <name>TableLoader</name>
    <message>
        <source>too large for memory (its chart needs %1)</source>
        <translation>大きすぎてメモリーに収まりません (グラフに %1 が必要)</translation>
    </message>
    <message>
        <source>too short for a chart (%1 bytes; at least 200 needed)</source>
        <translation>グラフには短すぎます (%1 バイト。200 バイト以上が必要)</translation>
    </message>
    <message>
        <source>too large for memory (its chart needs %1, %2 available)</source>
        <translation>大きすぎてメモリーに収まりません (グラフに %1 が必要、使えるのは %2)</translation>
    </message>
    <message>
        <source>too large for memory (ran out while reading it)</source>
        <translation>大きすぎてメモリーに収まりません (読み込み中に不足)</translation>
    </message>
</context>
<context>
    <name>TextFit</name>
    <message>
        <source>+%1 more</source>
        <translation>ほか %1 件</translation>
    </message>
    <message>
        <source>%1–%2 of %3</source>
        <translation>%3 件中 %1–%2</translation>
    </message>
</context>
<context>
    <name>ValueText</name>
    <message>
        <source>empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>%1st</source>
        <translation>%1 位</translation>
    </message>
    <message>
        <source>%1nd</source>
        <translation>%1 位</translation>
    </message>
    <message>
        <source>%1rd</source>
        <translation>%1 位</translation>
    </message>
    <message>
        <source>%1th</source>
        <translation>%1 位</translation>
    </message>
</context>
<context>
    <name>X11Window</name>
    <message>
        <source>window destroyed</source>
        <translation>ウィンドウが破棄されました</translation>
    </message>
</context>
<context>
    <name>chartview</name>
    <message>
        <source>usage: chartview &apos;DATAFILE|CAPTION_A|CAPTION_B|CAPTION_CHOICE|KIND|SERIES1|SERIES2|SECOND&apos;

Shows the 400-byte records of DATAFILE as a bar chart (KIND &quot;0&quot;) or a pie chart
(any other KIND) until the window is closed. The caption is CAPTION_A when
CAPTION_CHOICE is &quot;0&quot;, else CAPTION_B. A bar chart has one series when SECOND is &quot;0&quot;,
two otherwise; SERIES2 names the second only when SECOND is &quot;1&quot;.

Exit status: 0 closed by the user, 64 not exactly eight fields, 65 data file too short
or too large for memory, 66 data file not found, 70 internal failure, no display, or
the display or window lost, 74 read failure.
</source>
        <translation>使い方: chartview &apos;DATAFILE|CAPTION_A|CAPTION_B|CAPTION_CHOICE|KIND|SERIES1|SERIES2|SECOND&apos;

DATAFILE の 400 バイトのレコードを、ウィンドウが閉じられるまで棒グラフ (KIND が &quot;0&quot;)
または円グラフ (それ以外の KIND) で表示します。CAPTION_CHOICE が &quot;0&quot; のときは
CAPTION_A、それ以外は CAPTION_B がタイトルになります。棒グラフの系列は SECOND が &quot;0&quot;
のとき 1 つ、それ以外は 2 つです。SERIES2 は SECOND が &quot;1&quot; のときだけ 2 つ目の系列の名前になります。

終了ステータス: 0 ユーザーが閉じた、64 フィールドがちょうど 8 個ではない、65 データ
ファイルが短すぎる、またはメモリーに収まらない、66 データファイルが見つからない、70 内部の
失敗、ディスプレイがない、またはディスプレイかウィンドウが失われた、74 読み込みの失敗。
</translation>
    </message>
</context>
</TS>
