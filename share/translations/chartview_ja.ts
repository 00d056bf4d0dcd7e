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
        <source>%1 series</source>
        <translation>系列 %1 個</translation>
    </message>
    <message>
        <source>; values from %1 to %2</source>
        <translation>。値は %1 から %2</translation>
    </message>
    <message>
        <source>%1 category</source>
        <translation>項目 %1 個</translation>
    </message>
    <message>
        <source>%1 categories</source>
        <translation>項目 %1 個</translation>
    </message>
</context>
<context>
    <name>CsvReader</name>
    <message>
        <source>text after a closing quote</source>
        <translation>閉じ引用符の後に文字がある</translation>
    </message>
    <message>
        <source>quote inside an unquoted field</source>
        <translation>引用符で囲まれていないフィールドの中に引用符がある</translation>
    </message>
    <message>
        <source>carriage return without a line feed</source>
        <translation>改行 (LF) が続かない復帰 (CR)</translation>
    </message>
    <message>
        <source>unterminated quoted field</source>
        <translation>引用符が閉じられていないフィールド</translation>
    </message>
</context>
<context>
    <name>ExportFile</name>
    <message>
        <source>standard output</source>
        <translation>標準出力</translation>
    </message>
    <message>
        <source>too large for memory (a %1x%2 PNG needs %3 MiB)</source>
        <translation>メモリーに収まらない (%1x%2 の PNG には %3 MiB 必要)</translation>
    </message>
    <message>
        <source>too large for memory (ran out while encoding)</source>
        <translation>メモリーに収まらない (エンコード中にメモリーが不足)</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>標準出力に書き込めない: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 に書き込めない: %2</translation>
    </message>
</context>
<context>
    <name>FocusOverlay</name>
    <message>
        <source>categories %1</source>
        <translation>項目 %1</translation>
    </message>
</context>
<context>
    <name>LabelCodec</name>
    <message>
        <source>label has a bad escape at byte %1 (use \uXXXX for a code unit, \\ for a backslash)</source>
        <translation>ラベルの %1 バイト目に不正なエスケープがある (コード単位は \uXXXX、バックスラッシュは \\ と書く)</translation>
    </message>
    <message>
        <source>label has invalid UTF-8 at byte %1</source>
        <translation>ラベルの %1 バイト目が不正な UTF-8</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>Chart viewer</source>
        <translation>グラフビューア</translation>
    </message>
    <message>
        <source>Open chart records</source>
        <translation>グラフレコードを開く</translation>
    </message>
    <message>
        <source>Chart records (*.chartview *.dat);;All files (*)</source>
        <translation>グラフレコード (*.chartview *.dat);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Value 1</source>
        <translation>値 1</translation>
    </message>
    <message>
        <source>Value 2</source>
        <translation>値 2</translation>
    </message>
    <message>
        <source>chartview-open: %1: the name holds &quot;|&quot;, which chartview cannot take</source>
        <translation>chartview-open: %1: 名前に chartview が受け付けない &quot;|&quot; が含まれている</translation>
    </message>
    <message>
        <source>chartview: %1: cannot be read (exit status %2)</source>
        <translation>chartview: %1: 読み込めない (終了ステータス %2)</translation>
    </message>
    <message>
        <source>chartview: cannot start %1: %2</source>
        <translation>chartview: %1 を起動できない: %2</translation>
    </message>
    <message>
        <source>chartview: ended by a crash</source>
        <translation>chartview: クラッシュして終了した</translation>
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
    <name>RecordRow</name>
    <message>
        <source>%1 %2</source>
        <extracomment>%1 is value1 or value2, %2 what is wrong with its value, e.g. &quot;is not a number&quot;.</extracomment>
        <translation>%1 が%2</translation>
    </message>
    <message>
        <source>label has %1 UTF-16 code units; a record holds at most 64</source>
        <translation>ラベルが UTF-16 で %1 コード単位ある (レコードに入るのは最大 64)</translation>
    </message>
    <message>
        <source>expected 3 fields (label,value1,value2), found %1</source>
        <translation>フィールドが %1 個ある (label,value1,value2 の 3 個が必要)</translation>
    </message>
</context>
<context>
    <name>RenderOptions</name>
    <message>
        <source>-o: the file name must end in .png, .svg or .pdf, or give --format</source>
        <translation>-o: ファイル名の末尾を .png、.svg、.pdf のいずれかにするか、--format の指定が必要</translation>
    </message>
    <message>
        <source>--format: expected png, svg or pdf</source>
        <translation>--format: png、svg、pdf のいずれかが必要</translation>
    </message>
    <message>
        <source>--format %1 differs from the file name&apos;s .%2</source>
        <translation>--format %1 がファイル名の .%2 と食い違う</translation>
    </message>
    <message>
        <source>--size and --scale: a PNG of %1x%2 device pixels is beyond %3 on a side</source>
        <translation>--size と --scale: %1x%2 デバイスピクセルの PNG は一辺 %3 の上限を超える</translation>
    </message>
    <message>
        <source>-o: the file name is empty</source>
        <translation>-o: ファイル名が空</translation>
    </message>
    <message>
        <source>--size: expected WIDTHxHEIGHT, 1 to 16384 each</source>
        <translation>--size: WIDTHxHEIGHT (それぞれ 1 から 16384) が必要</translation>
    </message>
    <message>
        <source>--scale: expected a number above 0, at most 8</source>
        <translation>--scale: 0 より大きく 8 以下の数値が必要</translation>
    </message>
    <message>
        <source>unknown option or missing value: %1</source>
        <translation>不明なオプション、または値がない: %1</translation>
    </message>
    <message>
        <source>nothing to do: give -o FILE, --describe or both</source>
        <translation>何もすることがない: -o FILE、--describe、またはその両方の指定が必要</translation>
    </message>
    <message>
        <source>--format: there is no -o FILE to write</source>
        <translation>--format: 書き出す -o FILE がない</translation>
    </message>
    <message>
        <source>-o - and --describe would both write to standard output</source>
        <translation>-o - と --describe がどちらも標準出力に書き込むことになる</translation>
    </message>
    <message>
        <source>--range: a pie chart has no categories to choose from</source>
        <translation>--range: 円グラフには選べる項目がない</translation>
    </message>
    <message>
        <source>--range %1:%2: the chart has 1 category</source>
        <translation>--range %1:%2: グラフの項目は 1 個</translation>
    </message>
    <message>
        <source>--range %1:%2: the chart has %3 categories</source>
        <translation>--range %1:%2: グラフの項目は %3 個</translation>
    </message>
    <message>
        <source>--range: expected FIRST:LAST, category numbers from 1, FIRST &lt;= LAST</source>
        <translation>--range: FIRST:LAST (1 から数えた項目番号、FIRST &lt;= LAST) が必要</translation>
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
    <name>ValueCodec</name>
    <message>
        <source>is not a number (a 0x bit pattern has exactly 16 hex digits)</source>
        <translation>数値ではない (0x のビットパターンは 16 進数ちょうど 16 桁)</translation>
    </message>
    <message>
        <source>is a 0x bit pattern that is not a NaN (write numbers in decimal)</source>
        <translation>NaN ではない 0x のビットパターン (数値は 10 進数で書く)</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>is out of the range of a double</source>
        <translation>double の範囲外</translation>
    </message>
    <message>
        <source>is not a number</source>
        <translation>数値ではない</translation>
    </message>
    <message>
        <source>is a NaN with a payload (write its bits as 0x and 16 hex digits)</source>
        <translation>ペイロード付きの NaN (ビットは 0x と 16 進数 16 桁で書く)</translation>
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
<context>
    <name>chartview-data</name>
    <message>
        <source>cannot read the file</source>
        <translation>ファイルを読み込めない</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>出力に書き込めない: %1</translation>
    </message>
    <message>
        <source>ignored the last %1 bytes, which do not make a whole record of 400</source>
        <translation>末尾の %1 バイトは 400 バイトのレコード 1 個に満たないので無視した</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではない</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>標準入力</translation>
    </message>
    <message>
        <source>usage: chartview-data pack [--header | --no-header] IN.csv|- OUT.dat|-
       chartview-data dump [--no-header] IN.dat|-
       chartview-data --help | --version
</source>
        <translation>使い方: chartview-data pack [--header | --no-header] IN.csv|- OUT.dat|-
        chartview-data dump [--no-header] IN.dat|-
        chartview-data --help | --version
</translation>
    </message>
    <message>
        <source>
Converts between CSV and chartview&apos;s data files of 400-byte records.

  pack IN.csv OUT.dat  write one record per CSV row to OUT.dat
  dump IN.dat          print the CSV of every whole record of IN.dat, after the header
                       row label,value1,value2
  -                    as IN.csv or IN.dat: standard input, read to its end; as OUT.dat:
                       standard output. A file named - is ./-

  --header             pack: the first row is a header; always skip it
  --no-header          pack: the first row is data; dump: write no header row

CSV: rows label,value1,value2 in UTF-8. Without --header or --no-header, the first
row is a header, and skipped, only when both value fields hold a letter (any script)
and neither is a number or, blanks around it and any case aside, one of nan, inf,
infinity, n/a, na, null, none: Month,Sales,Cost or Label,Value 1,Value 2. Any other
first row is data, kept or refused exactly as the same row anywhere else, so a typo
there is an error, never skipped. Any later row that is not a record is an error.
RFC 4180 quoting: a field in double quotes may hold commas and line breaks, and &quot;&quot;
stands for a quote. Lines end in LF or CRLF; the last line break is optional; a UTF-8
byte order mark at the start is skipped. Every row, also an empty line, must have
exactly three fields.

Labels: at most 64 UTF-16 code units, in UTF-8 with two escapes: \uXXXX (four hex
digits, either case) for any one code unit and \\ for a backslash. dump writes \\
for a backslash, \uXXXX (upper case) for control characters (U+0000 to U+001F,
U+007F to U+009F, zero units among them), unpaired surrogates and U+FEFF, and every
other unit as UTF-8; it drops a label&apos;s trailing zero units.

Values: decimal numbers as C++ from_chars reads them (no &apos;+&apos;, no spaces), inf, -inf,
infinity, nan and -nan in any case. Any other NaN is written as its 64-bit pattern:
0x and exactly 16 hex digits, e.g. 0x7ff8000000000001. dump writes the shortest text
that reads back to the same bits, so pack of a dump gives the same label and value
bytes (the two unused blocks of each record are always written as zeros).

On an error pack leaves OUT.dat as it was: a regular file is written under a temporary
name and renamed over OUT.dat whole, keeping its permissions (through a symlink, the
link&apos;s target is replaced). A device or FIFO is written directly, as rows are read.
dump refuses a FIFO or device: use - and a redirection.
Exit status: 0 done, 64 usage, 65 bad CSV row (IN.csv:LINE: why), 66 input cannot
be read, 73 output cannot be created, 74 output cannot be written, 141 (quietly) the
reader of the output, a pipe or FIFO, went away.
</source>
        <translation>
CSV と、400 バイトのレコードからなる chartview のデータファイルとを相互に変換し
ます。

  pack IN.csv OUT.dat  CSV の 1 行ごとに 1 レコードを OUT.dat に書き込みます
  dump IN.dat          ヘッダー行 label,value1,value2 に続けて、IN.dat の完全な
                       レコードすべてを CSV で出力します
  -                    IN.csv または IN.dat としては標準入力 (終わりまで読みま
                       す)、OUT.dat としては標準出力です。- という名前のファイ
                       ルは ./- です

  --header             pack: 先頭行はヘッダーです。常に読み飛ばします
  --no-header          pack: 先頭行はデータです。dump: ヘッダー行を書きません

CSV: UTF-8 の label,value1,value2 の行です。--header も --no-header もないと
き、先頭行をヘッダーとして読み飛ばすのは、2 つの値フィールドがどちらも文字 (ど
の文字体系でも) を含み、どちらも数値ではなく、前後の空白と大文字小文字の違いを
除いて nan、inf、infinity、n/a、na、null、none のいずれでもない場合
(Month,Sales,Cost や Label,Value 1,Value 2) だけです。それ以外の先頭行はデータ
で、他の位置の同じ行とまったく同じように受け付けるか拒否します。そのため先頭行
の打ち間違いは読み飛ばされず、エラーになります。2 行目以降でレコードにならない
行もエラーです。
引用は RFC 4180 のとおりです: 二重引用符で囲んだフィールドにはコンマと改行を含
めることができ、&quot;&quot; は引用符 1 つを表します。行末は LF または CRLF で、最後の改
行は省略できます。先頭の UTF-8 バイト順マークは読み飛ばします。空行も含め、どの
行もちょうど 3 つのフィールドを持たなければなりません。

ラベル: 最大 64 UTF-16 コード単位を UTF-8 で書き、2 つのエスケープが使えます:
任意の 1 コード単位を表す \uXXXX (16 進数 4 桁、大文字小文字は問いません) と、
バックスラッシュを表す \\ です。dump はバックスラッシュを \\ と書き、制御文字
(U+0000 から U+001F、U+007F から U+009F。ゼロのコード単位を含みます)、対になっ
ていないサロゲート、U+FEFF を \uXXXX (大文字) と書き、それ以外のコード単位は
UTF-8 で書きます。ラベル末尾のゼロのコード単位は書きません。

値: C++ の from_chars が読む 10 進数 (&apos;+&apos; と空白は不可) と、大文字小文字を問わ
ない inf、-inf、infinity、nan、-nan です。それ以外の NaN は 64 ビットのビットパ
ターンとして、0x とちょうど 16 桁の 16 進数で書きます (例:
0x7ff8000000000001)。dump は同じビットに読み戻せる最短のテキストを書くので、
dump の結果を pack するとラベルと値は同じバイトになります (各レコードの未使用の
2 つのブロックは常にゼロで書き込みます)。

エラーのとき pack は OUT.dat を元のまま残します: 通常のファイルには一時的な名前
で書き込み、パーミッションを保ったまま、丸ごと OUT.dat に名前を変えて置き換えま
す (シンボリックリンクの場合はリンク先を置き換えます)。デバイスや FIFO には、行
を読むごとに直接書き込みます。dump は FIFO やデバイスを受け付けません: - とリダ
イレクトを使ってください。
終了ステータス: 0 完了、64 使い方の誤り、65 不正な CSV 行 (IN.csv:LINE: 理由)、
66 入力を読み込めない、73 出力を作成できない、74 出力に書き込めない、141 (何も
表示せずに) 出力の読み手 (パイプまたは FIFO) がいなくなった。
</translation>
    </message>
    <message>
        <source>pack has no option %1</source>
        <translation>pack に %1 というオプションはない</translation>
    </message>
    <message>
        <source>pack takes --header or --no-header, not both</source>
        <translation>pack に指定できるのは --header か --no-header の一方だけ</translation>
    </message>
    <message>
        <source>pack takes IN.csv and OUT.dat</source>
        <translation>pack には IN.csv と OUT.dat が必要</translation>
    </message>
    <message>
        <source>dump has no option %1</source>
        <translation>dump に %1 というオプションはない</translation>
    </message>
    <message>
        <source>dump takes IN.dat</source>
        <translation>dump には IN.dat が必要</translation>
    </message>
    <message>
        <source>unknown command</source>
        <translation>不明なコマンド</translation>
    </message>
    <message>
        <source>no command</source>
        <translation>コマンドがない</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>標準出力</translation>
    </message>
</context>
<context>
    <name>chartview-open</name>
    <message>
        <source>usage: chartview-open [--pie] [FILE]

Shows the record file FILE in chartview as a bar chart, or a pie chart with --pie,
captioned with FILE&apos;s name; without FILE a file chooser asks for one. Waits for the
window to close. Failures are shown in a message box and written on stderr.

Exit status: chartview&apos;s (0 closed by the user, 65, 66, 70, 74 as chartview ends);
0 also when the chooser is cancelled, 64 bad options or a FILE holding &quot;|&quot;.
</source>
        <translation>使い方: chartview-open [--pie] [FILE]

レコードファイル FILE を chartview で棒グラフとして、--pie を付けたときは円グラ
フとして、FILE の名前をタイトルにして表示します。FILE がないときはファイル選択
ダイアログで尋ねます。ウィンドウが閉じるまで待ちます。失敗はメッセージボックス
に表示し、標準エラー出力にも書き出します。

終了ステータス: chartview のもの (0 ユーザーが閉じた、65、66、70、74 は
chartview の終了のとおり)。選択ダイアログが取り消されたときも 0、64 不正なオプ
ション、または &quot;|&quot; を含む FILE。
</translation>
    </message>
</context>
<context>
    <name>chartview-render</name>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>標準出力に書き込めない: %1</translation>
    </message>
    <message>
        <source>too large for memory (ran out while drawing or describing the chart)</source>
        <translation>メモリーに収まらない (グラフの描画中または記述中にメモリーが不足)</translation>
    </message>
    <message>
        <source>usage: chartview-render [-o FILE.png|.svg|.pdf|-] [--format png|svg|pdf] [--size WxH]
                        [--scale F] [--describe] [--range FIRST:LAST] [--] ARGUMENT-TEXT

Loads ARGUMENT-TEXT as chartview does and, without a display, writes the chart the
window shows at a client area of WxH logical pixels (default 779x530) to FILE, and/or
prints it as JSON (--describe). The format follows FILE&apos;s extension or --format;
-o - writes standard output, a PNG unless --format says svg or pdf (a file named - is
./-). --scale sets a PNG&apos;s device pixel ratio (default 1).
--range draws only categories FIRST..LAST of a bar chart (numbered from 1 in file
order), as the window shows them zoomed in. In the JSON, texts are the chart&apos;s code units:
\&quot; and \\ stand for a quote and a backslash, \uxxxx for every other unit outside
printable ASCII (U+0020 to U+007E).
Exit statuses as chartview&apos;s; 64 also for unusable options (a PNG beyond 32768 device
pixels on a side), 70 when FILE or stdout cannot be written. When the reader of a pipe
(stdout or a FIFO) goes away, the run ends quietly with 141, as a tool ended by SIGPIPE.
</source>
        <translation>使い方: chartview-render [-o FILE.png|.svg|.pdf|-] [--format png|svg|pdf] [--size WxH]
                         [--scale F] [--describe] [--range FIRST:LAST] [--] ARGUMENT-TEXT

ARGUMENT-TEXT を chartview と同じように読み込み、ディスプレイなしで、WxH 論理ピ
クセル (既定値 779x530) のクライアント領域でウィンドウが表示するグラフを FILE
に書き出すか、JSON で出力します (--describe)。両方を行うこともできます。形式は
FILE の拡張子か --format に従います。-o - は標準出力に書き出し、--format で svg
か pdf を指定しない限り PNG です (- という名前のファイルは ./- です)。--scale
は PNG のデバイスピクセル比を設定します (既定値 1)。
--range は棒グラフの項目 FIRST..LAST (ファイル内の順に 1 から数えます) だけ
を、ウィンドウで拡大したときと同じように描きます。JSON のテキストはグラフのコー
ド単位そのままです: \&quot; と \\ は引用符とバックスラッシュを、\uxxxx は印字可能な
ASCII (U+0020 から U+007E) 以外のすべてのコード単位を表します。
終了ステータスは chartview と同じです。ただし 64 は使えないオプション (一辺が
32768 デバイスピクセルを超える PNG) でも返し、70 は FILE または標準出力に書き込
めないときも返します。パイプ (標準出力または FIFO) の読み手がいなくなったとき
は、SIGPIPE で終了したツールと同じく、何も表示せずに 141 で終了します。
</translation>
    </message>
</context>
</TS>
