<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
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
