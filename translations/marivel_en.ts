<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>DetailWindow</name>
    <message>
        <source>詳細表示</source>
        <translation>Detail View</translation>
    </message>
    <message>
        <source>波形</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>スペクトログラム</source>
        <translation>Spectrogram</translation>
    </message>
    <message>
        <source>FFT の大きさ（サンプル）</source>
        <translation>FFT size (samples)</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>FFT の大きさ</source>
        <translation>FFT size</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>FFT(&amp;F)</source>
        <translation>&amp;FFT</translation>
    </message>
    <message>
        <source>拡大(&amp;I)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>縮小(&amp;O)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>選択範囲(&amp;S)</source>
        <translation>&amp;Selection</translation>
    </message>
    <message>
        <source>全体(&amp;W)</source>
        <translation>&amp;Whole Sound</translation>
    </message>
</context>
<context>
    <name>DialogButtons</name>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>書き出す(&amp;E)…</source>
        <translation>&amp;Export…</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>進む</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Marivel ヘルプ</source>
        <translation>Marivel Help</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>メモリが足りないため、操作を最後まで行えませんでした。<byte value="xd"/>編集中の音はそのまま残っています。</source>
        <translation>There is not enough memory to finish the action.<byte value="xd"/>The sound you are editing is kept.</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ToneDialog</name>
    <message>
        <source>サイン波</source>
        <translation>Sine</translation>
    </message>
    <message>
        <source>矩形波</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>のこぎり波</source>
        <translation>Saw</translation>
    </message>
    <message>
        <source>三角波</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>雑音</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>波形(&amp;W)</source>
        <translation>&amp;Wave</translation>
    </message>
    <message>
        <source>始めの周波数(&amp;S)</source>
        <translation>&amp;Start frequency</translation>
    </message>
    <message>
        <source>終わりの周波数(&amp;F)</source>
        <translation>&amp;End frequency</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>指数</source>
        <translation>Exponential</translation>
    </message>
    <message>
        <source>変わり方(&amp;G)</source>
        <translation>&amp;Glide</translation>
    </message>
    <message>
        <source>長さ(&amp;L)</source>
        <translation>&amp;Length</translation>
    </message>
    <message>
        <source>立ち上がり(&amp;A)</source>
        <translation>&amp;Attack</translation>
    </message>
    <message>
        <source>減衰(&amp;D)</source>
        <translation>&amp;Decay</translation>
    </message>
    <message>
        <source>サンプリング周波数(&amp;R)</source>
        <translation>Sampling &amp;rate</translation>
    </message>
    <message>
        <source>8 ビット</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <source>16 ビット</source>
        <translation>16 bits</translation>
    </message>
    <message>
        <source>ビット数(&amp;B)</source>
        <translation>&amp;Bits</translation>
    </message>
    <message>
        <source>作る(&amp;M)</source>
        <translation>&amp;Make</translation>
    </message>
</context>
<context>
    <name>marivel</name>
    <message>
        <source>右のマーカーを終わりへ</source>
        <translation>Right marker to the end</translation>
    </message>
    <message>
        <source>左のマーカーを始めへ</source>
        <translation>Left marker to the start</translation>
    </message>
    <message>
        <source>現在のデータ</source>
        <translation>Current sound</translation>
    </message>
    <message>
        <source>全体の波形</source>
        <translation>Whole sound</translation>
    </message>
    <message>
        <source>左のマーカー</source>
        <translation>Left marker</translation>
    </message>
    <message>
        <source>右のマーカー</source>
        <translation>Right marker</translation>
    </message>
    <message>
        <source>波形表示窓</source>
        <translation>Edit window</translation>
    </message>
    <message>
        <source>上端の目盛り</source>
        <translation>Top of the scale</translation>
    </message>
    <message>
        <source>中央の目盛り</source>
        <translation>Middle of the scale</translation>
    </message>
    <message>
        <source>下端の目盛り</source>
        <translation>Bottom of the scale</translation>
    </message>
    <message>
        <source>周期</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>曲線を上下に動かす</source>
        <translation>Raise or lower the curve</translation>
    </message>
    <message>
        <source>曲線を左右にずらす</source>
        <translation>Shift the curve left or right</translation>
    </message>
    <message>
        <source>sinの振幅</source>
        <translation>Sine amplitude</translation>
    </message>
    <message>
        <source>点の数</source>
        <translation>Number of points</translation>
    </message>
    <message>
        <source>長さ</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>ﾐｷｼﾝｸﾞするﾌｧｲﾙ</source>
        <translation>File to mix in</translation>
    </message>
    <message>
        <source>重ね表示</source>
        <translation>Show the sound under the curve</translation>
    </message>
    <message>
        <source>0.01秒</source>
        <translation>0.01s</translation>
    </message>
    <message>
        <source>現在のデータを再生</source>
        <translation>Play the current sound</translation>
    </message>
    <message>
        <source>波形編集</source>
        <translation>Waveform edit</translation>
    </message>
    <message>
        <source>周期(秒)</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>テスト</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>この編集内容を試す</source>
        <translation>Try this edit</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>編集内容を決定</source>
        <translation>Apply this edit</translation>
    </message>
    <message>
        <source>周期を長さに合わせる</source>
        <translation>Fit the period to the selection</translation>
    </message>
    <message>
        <source>波形</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>波形表示窓にSINカーブを表示</source>
        <translation>Fill the edit window with a sine curve</translation>
    </message>
    <message>
        <source>雑音</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>ﾐｷｼﾝｸﾞ</source>
        <translation>Mix</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>形式変換</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>この形式を試す</source>
        <translation>Try this format</translation>
    </message>
    <message>
        <source>この形式に決定</source>
        <translation>Apply this format</translation>
    </message>
    <message>
        <source>長さ編集</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>この長さに決定</source>
        <translation>Apply this length</translation>
    </message>
    <message>
        <source>この長さを試す</source>
        <translation>Try this length</translation>
    </message>
    <message>
        <source>明るさ</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>メモリが足りないため、音を作れませんでした。</source>
        <translation>There is not enough memory to make the sound.</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>一時ファイルに書き込めないため、再生できません。<byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/>Cannot play: the scratch file cannot be written.<byte value="xd"/></translation>
    </message>
    <message>
        <source>このファイルは<byte value="xd"/>WAVEファイルではありません</source>
        <translation>This file is<byte value="xd"/>not a WAVE file</translation>
    </message>
    <message>
        <source>この形式のファイルには<byte value="xd"/>対応しておりません</source>
        <translation>Files of this format<byte value="xd"/>are not supported</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>ファイルのオープンに失敗しました。</source>
        <translation><byte value="xd"/><byte value="xd"/>The file could not be opened.</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>保存できませんでした。<byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/>The file could not be saved.<byte value="xd"/></translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>書き込めません</source>
        <translation>Cannot write</translation>
    </message>
    <message>
        <source>保存できません</source>
        <translation>Cannot save</translation>
    </message>
    <message>
        <source>リンク先をたどれません</source>
        <translation>Cannot follow the link</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>ハードリンクで複数の名前を持つファイルです</source>
        <translation>a file with several names (hard links)</translation>
    </message>
    <message>
        <source>ほかのユーザーも書き込めるフォルダにある、ほかのユーザーのリンクです</source>
        <translation>another user&apos;s link in a folder that other users can write</translation>
    </message>
    <message>
        <source>音が大きすぎるため、この適用は元に戻せません。</source>
        <translation>The sound is too large: this Apply cannot be undone.</translation>
    </message>
    <message>
        <source>メモリが足りないため、この適用は元に戻せません。</source>
        <translation>There is not enough memory: this Apply cannot be undone.</translation>
    </message>
    <message>
        <source>曲線ファイルではありません。<byte value="xd"/>1 行目は「marivel-curve 1」です。</source>
        <translation>This is no curve file.<byte value="xd"/>Its first line is &quot;marivel-curve 1&quot;.</translation>
    </message>
    <message>
        <source>点の数が正しくありません。<byte value="xd"/>「points 点の数」（2～255）が要ります。</source>
        <translation>The point count is wrong.<byte value="xd"/>A line &quot;points N&quot; (2 to 255) is needed.</translation>
    </message>
    <message>
        <source>点の値が正しくありません。<byte value="xd"/>値は 0～99 の整数です。</source>
        <translation>A point&apos;s value is wrong.<byte value="xd"/>Values are whole numbers from 0 to 99.</translation>
    </message>
    <message>
        <source>点の値の数が点の数と合いません。</source>
        <translation>The number of values does not match the point count.</translation>
    </message>
    <message>
        <source>（%1 行目）</source>
        <translation> (line %1)</translation>
    </message>
    <message>
        <source>波形の適用</source>
        <translation>Apply Waveform</translation>
    </message>
    <message>
        <source>音量の適用</source>
        <translation>Apply Volume</translation>
    </message>
    <message>
        <source>高さの適用</source>
        <translation>Apply Pitch</translation>
    </message>
    <message>
        <source>雑音の適用</source>
        <translation>Apply Noise</translation>
    </message>
    <message>
        <source>削除の適用</source>
        <translation>Apply Deletion</translation>
    </message>
    <message>
        <source>ミキシングの適用</source>
        <translation>Apply Mixing</translation>
    </message>
    <message>
        <source>ファイルを選択</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>曲線を上げる</source>
        <translation>Raise the curve</translation>
    </message>
    <message>
        <source>曲線を下げる</source>
        <translation>Lower the curve</translation>
    </message>
    <message>
        <source>曲線を右へずらす</source>
        <translation>Shift the curve right</translation>
    </message>
    <message>
        <source>曲線を左へずらす</source>
        <translation>Shift the curve left</translation>
    </message>
    <message>
        <source>sinの振幅を大きく</source>
        <translation>Larger sine amplitude</translation>
    </message>
    <message>
        <source>sinの振幅を小さく</source>
        <translation>Smaller sine amplitude</translation>
    </message>
    <message>
        <source>曲線ファイルにしては大きすぎます。<byte value="xd"/>曲線ファイルは %1 KiB までです。</source>
        <translation>This file is too large for a curve file.<byte value="xd"/>A curve file holds at most %1 KiB.</translation>
    </message>
    <message>
        <source>16ビット</source>
        <translation>16 bits</translation>
    </message>
    <message>
        <source>24ビット</source>
        <translation>24 bits</translation>
    </message>
    <message>
        <source>そのまま</source>
        <translation>As it is</translation>
    </message>
    <message>
        <source>ビット数</source>
        <translation>Bits</translation>
    </message>
    <message>
        <source>サンプリング周波数</source>
        <translation>Sampling rate</translation>
    </message>
    <message>
        <source>品質 (%1〜%2)</source>
        <translation>Quality (%1 to %2)</translation>
    </message>
    <message>
        <source>貼り付けると 10 秒を越えるため、貼り付けられません。</source>
        <translation>The sound would pass 10 seconds, so the audio cannot be pasted.</translation>
    </message>
    <message>
        <source>クリップボードに貼り付けられる WAV の音がありません。</source>
        <translation>The clipboard holds no WAV audio that can be pasted.</translation>
    </message>
    <message>
        <source>表示 %1 – %2、選択 %3 – %4</source>
        <translation>Showing %1 – %2, selection %3 – %4</translation>
    </message>
    <message>
        <source>サンプリング周波数は 11025、22050、44100 Hz のどれかです。</source>
        <translation>The sampling rate is 11025, 22050 or 44100 Hz.</translation>
    </message>
    <message>
        <source>ビット数は 8 か 16 です。</source>
        <translation>The bits are 8 or 16.</translation>
    </message>
    <message>
        <source>長さは 1〜10000 ミリ秒です。</source>
        <translation>The length is 1 to 10000 ms.</translation>
    </message>
    <message>
        <source>始めの周波数は 1〜%1 Hz です（サンプリング周波数の半分まで）。</source>
        <translation>The start frequency is 1 to %1 Hz (up to half the sampling rate).</translation>
    </message>
    <message>
        <source>終わりの周波数は 1〜%1 Hz です（サンプリング周波数の半分まで）。</source>
        <translation>The end frequency is 1 to %1 Hz (up to half the sampling rate).</translation>
    </message>
    <message>
        <source>立ち上がりは 0〜%1 ミリ秒です（音の長さまで）。</source>
        <translation>The attack is 0 to %1 ms (up to the length).</translation>
    </message>
    <message>
        <source>減衰は 0〜%1 ミリ秒です（音の長さまで）。</source>
        <translation>The decay is 0 to %1 ms (up to the length).</translation>
    </message>
    <message>
        <source>この音は作れません。<byte value="xd"/></source>
        <translation>This sound cannot be made.<byte value="xd"/></translation>
    </message>
    <message>
        <source>コイン</source>
        <translation>Coin</translation>
    </message>
    <message>
        <source>コインを生成</source>
        <translation>Generate Coin</translation>
    </message>
    <message>
        <source>レーザー</source>
        <translation>Laser</translation>
    </message>
    <message>
        <source>レーザーを生成</source>
        <translation>Generate Laser</translation>
    </message>
    <message>
        <source>爆発</source>
        <translation>Explosion</translation>
    </message>
    <message>
        <source>爆発を生成</source>
        <translation>Generate Explosion</translation>
    </message>
    <message>
        <source>パワーアップ</source>
        <translation>Power-Up</translation>
    </message>
    <message>
        <source>パワーアップを生成</source>
        <translation>Generate Power-Up</translation>
    </message>
    <message>
        <source>ヒット</source>
        <translation>Hit</translation>
    </message>
    <message>
        <source>ヒットを生成</source>
        <translation>Generate Hit</translation>
    </message>
    <message>
        <source>ジャンプ</source>
        <translation>Jump</translation>
    </message>
    <message>
        <source>ジャンプを生成</source>
        <translation>Generate Jump</translation>
    </message>
    <message>
        <source>ブリップ</source>
        <translation>Blip</translation>
    </message>
    <message>
        <source>ブリップを生成</source>
        <translation>Generate Blip</translation>
    </message>
    <message>
        <source>ランダム</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>ランダムを生成</source>
        <translation>Generate Random</translation>
    </message>
</context>
<context>
    <name>marivel::CurveEditor</name>
    <message>
        <source>点 %1/%2: %3</source>
        <translation>Point %1/%2: %3</translation>
    </message>
    <message>
        <source>曲線を保存</source>
        <translation>Save Curve</translation>
    </message>
    <message>
        <source>曲線を読み込む</source>
        <translation>Load Curve</translation>
    </message>
</context>
<context>
    <name>marivel::DetailView</name>
    <message>
        <source>選択の端は概観の列ごとにしか置けないため、%1 サンプル目ではなく %2 サンプル目に置きました。</source>
        <translation>A selection edge goes only where a column of the overview stands: it went to sample %2, not to sample %1.</translation>
    </message>
</context>
<context>
    <name>marivel::DocumentCommands</name>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>このファイルは保存されていません。<byte value="xd"/>保存しますか？</source>
        <translation><byte value="xd"/><byte value="xd"/>This file has not been saved.<byte value="xd"/>Save it?</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>まだ保存されていません。<byte value="xd"/>このまま終了しますか？</source>
        <translation><byte value="xd"/><byte value="xd"/>The file has not been saved yet.<byte value="xd"/>Exit anyway?</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>メモリが足りないため、ファイルを開けませんでした。</source>
        <translation><byte value="xd"/><byte value="xd"/>There is not enough memory to open the file.</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>このファイルはこのままでは開けませんが、取り込みで読み込めます。<byte value="xd"/>取り込みますか？</source>
        <translation><byte value="xd"/><byte value="xd"/>This file cannot be opened as it is, but Import can read it.<byte value="xd"/>Import it?</translation>
    </message>
    <message>
        <source>%1 は既に存在します。<byte value="xd"/>置き換えますか？</source>
        <translation>%1 already exists.<byte value="xd"/>Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>marivel::EditModes</name>
    <message>
        <source>ミキシングするファイル</source>
        <translation>File to mix in</translation>
    </message>
    <message>
        <source>波形編集の適用</source>
        <translation>Apply Waveform Edit</translation>
    </message>
</context>
<context>
    <name>marivel::HelpCommands</name>
    <message>
        <source><byte value="xd"/><byte value="xd"/>ヘルプファイルを読めないため、ヘルプを表示できません。<byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/>Cannot show the help: the help file cannot be read.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>marivel::ImportExport</name>
    <message>
        <source>取り込み</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>Export</translation>
    </message>
</context>
<context>
    <name>marivel::MainForm</name>
    <message>
        <source>メモリが足りないため、元に戻せませんでした。</source>
        <translation>There is not enough memory to undo.</translation>
    </message>
    <message>
        <source>メモリが足りないため、やり直せませんでした。</source>
        <translation>There is not enough memory to redo.</translation>
    </message>
    <message>
        <source>長さの適用</source>
        <translation>Apply Length</translation>
    </message>
    <message>
        <source>形式変換の適用</source>
        <translation>Apply Format</translation>
    </message>
    <message>
        <source>メモリが足りないため、古い「元に戻す」の手順を捨てて場所を空けました。</source>
        <translation>Memory ran short: the oldest undo steps were dropped to make room.</translation>
    </message>
    <message>
        <source>無音挿入の適用</source>
        <translation>Apply Silence Insertion</translation>
    </message>
    <message>
        <source>切り取りの適用</source>
        <translation>Apply Cut</translation>
    </message>
    <message>
        <source>貼り付けの適用</source>
        <translation>Apply Paste</translation>
    </message>
    <message>
        <source>正規化の適用</source>
        <translation>Normalize</translation>
    </message>
    <message>
        <source>フェードインの適用</source>
        <translation>Apply Fade In</translation>
    </message>
    <message>
        <source>フェードアウトの適用</source>
        <translation>Apply Fade Out</translation>
    </message>
    <message>
        <source>音を作る</source>
        <translation>Make a Tone</translation>
    </message>
    <message>
        <source>音の作成</source>
        <translation>Make Tone</translation>
    </message>
    <message>
        <source>変化を生成</source>
        <translation>Generate Variation</translation>
    </message>
    <message>
        <source>手順を保存</source>
        <translation>Save Steps</translation>
    </message>
    <message>
        <source>%1の変化 シード %2</source>
        <translation>%1 variation, seed %2</translation>
    </message>
    <message>
        <source>%1 シード %2</source>
        <translation>%1 seed %2</translation>
    </message>
</context>
<context>
    <name>marivel::MenuCommands</name>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;R)</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>取り込み(&amp;I)…</source>
        <translation>&amp;Import…</translation>
    </message>
    <message>
        <source>書き出し(&amp;E)…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>%1を元に戻す(&amp;U)</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>%1をやり直す(&amp;R)</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>正規化(&amp;L)</source>
        <translation>Norma&amp;lize</translation>
    </message>
    <message>
        <source>変更したら試聴(&amp;P)</source>
        <translation>&amp;Play on Change</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ステータスバー(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>曲線(&amp;C)</source>
        <translation>&amp;Curve</translation>
    </message>
    <message>
        <source>のこぎり波・上り(&amp;U)</source>
        <translation>Saw &amp;Up</translation>
    </message>
    <message>
        <source>のこぎり波・下り(&amp;D)</source>
        <translation>Saw &amp;Down</translation>
    </message>
    <message>
        <source>三角波(&amp;T)</source>
        <translation>&amp;Triangle</translation>
    </message>
    <message>
        <source>矩形波(&amp;Q)</source>
        <translation>S&amp;quare</translation>
    </message>
    <message>
        <source>立ち上がり(&amp;A)</source>
        <translation>&amp;Attack</translation>
    </message>
    <message>
        <source>減衰(&amp;E)</source>
        <translation>D&amp;ecay</translation>
    </message>
    <message>
        <source>ランダム(&amp;R)</source>
        <translation>&amp;Random</translation>
    </message>
    <message>
        <source>選択範囲に一回(&amp;O)</source>
        <translation>&amp;Once Over the Selection</translation>
    </message>
    <message>
        <source>曲線を保存(&amp;S)…</source>
        <translation>&amp;Save Curve…</translation>
    </message>
    <message>
        <source>曲線を読み込む(&amp;L)…</source>
        <translation>&amp;Load Curve…</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>停止(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>選択範囲を削除(&amp;D)</source>
        <translation>&amp;Delete Selection</translation>
    </message>
    <message>
        <source>削除の適用</source>
        <translation>Apply Deletion</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>選択範囲以外を削除(&amp;K)</source>
        <translation>Tri&amp;m to Selection</translation>
    </message>
    <message>
        <source>範囲外削除の適用</source>
        <translation>Apply Trim</translation>
    </message>
    <message>
        <source>無音化(&amp;S)</source>
        <translation>&amp;Silence</translation>
    </message>
    <message>
        <source>無音化の適用</source>
        <translation>Apply Silence</translation>
    </message>
    <message>
        <source>反転(&amp;B)</source>
        <translation>Re&amp;verse</translation>
    </message>
    <message>
        <source>反転の適用</source>
        <translation>Apply Reverse</translation>
    </message>
    <message>
        <source>上下反転(&amp;I)</source>
        <translation>&amp;Invert</translation>
    </message>
    <message>
        <source>上下反転の適用</source>
        <translation>Apply Invert</translation>
    </message>
    <message>
        <source>フェードイン(&amp;F)</source>
        <translation>&amp;Fade In</translation>
    </message>
    <message>
        <source>フェードアウト(&amp;O)</source>
        <translation>Fade &amp;Out</translation>
    </message>
    <message>
        <source>直流成分の除去(&amp;G)</source>
        <translation>&amp;Zero DC Offset</translation>
    </message>
    <message>
        <source>直流成分除去の適用</source>
        <translation>Apply DC Offset Removal</translation>
    </message>
    <message>
        <source>無音の挿入(&amp;N)</source>
        <translation>I&amp;nsert Silence</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;V)</source>
        <translation>Past&amp;e</translation>
    </message>
    <message>
        <source>詳細表示(&amp;D)</source>
        <translation>&amp;Detail View</translation>
    </message>
    <message>
        <source>正規化のレベル(&amp;E)</source>
        <translation>Normalize Pea&amp;k</translation>
    </message>
    <message>
        <source>フェードの形(&amp;H)</source>
        <translation>Fade S&amp;hape</translation>
    </message>
    <message>
        <source>直線(&amp;L)</source>
        <translation>&amp;Linear</translation>
    </message>
    <message>
        <source>指数(&amp;E)</source>
        <translation>&amp;Exponential</translation>
    </message>
    <message>
        <source>S字(&amp;S)</source>
        <translation>&amp;S-Curve</translation>
    </message>
    <message>
        <source>音を作る(&amp;T)…</source>
        <translation>Make a &amp;Tone…</translation>
    </message>
    <message>
        <source>生成(&amp;G)</source>
        <translation>&amp;Generate</translation>
    </message>
    <message>
        <source>コイン(&amp;C)</source>
        <translation>&amp;Coin</translation>
    </message>
    <message>
        <source>レーザー(&amp;L)</source>
        <translation>&amp;Laser</translation>
    </message>
    <message>
        <source>爆発(&amp;E)</source>
        <translation>&amp;Explosion</translation>
    </message>
    <message>
        <source>パワーアップ(&amp;P)</source>
        <translation>&amp;Power-Up</translation>
    </message>
    <message>
        <source>ヒット(&amp;H)</source>
        <translation>&amp;Hit</translation>
    </message>
    <message>
        <source>ジャンプ(&amp;J)</source>
        <translation>&amp;Jump</translation>
    </message>
    <message>
        <source>ブリップ(&amp;B)</source>
        <translation>&amp;Blip</translation>
    </message>
    <message>
        <source>変化(&amp;M)</source>
        <translation>&amp;Mutate</translation>
    </message>
    <message>
        <source>もう一度(&amp;A)</source>
        <translation>Generate &amp;Again</translation>
    </message>
    <message>
        <source>手順を保存(&amp;S)…</source>
        <translation>&amp;Save Steps…</translation>
    </message>
    <message>
        <source>生成したら再生(&amp;Y)</source>
        <translation>Pla&amp;y on Generate</translation>
    </message>
</context>
<context>
    <name>std</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ソース: Marivel リポジトリ (README 参照)</source>
        <translation>Source: the Marivel repository (see README)</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>%1ビット</source>
        <translation>%1-bit samples</translation>
    </message>
    <message>
        <source>%1ビット浮動小数点</source>
        <translation>%1-bit floating-point samples</translation>
    </message>
    <message>
        <source>圧縮された音</source>
        <translation>compressed sound</translation>
    </message>
    <message>
        <source>%1チャンネルをモノラルにまとめました。</source>
        <translation>Mixed %1 channels down to mono.</translation>
    </message>
    <message>
        <source>サンプリング周波数を%1Hzから%2Hzにしました。</source>
        <translation>Changed the sampling rate from %1 Hz to %2 Hz.</translation>
    </message>
    <message>
        <source>%1を%2ビットにしました。</source>
        <translation>Converted %1 to %2 bits.</translation>
    </message>
    <message>
        <source>最初の%1秒だけを取り込みました。</source>
        <translation>Imported only the first %1 seconds.</translation>
    </message>
    <message>
        <source>%1個のサンプルが範囲を超えたため、端の値にしました。</source>
        <translation>%1 samples beyond the range were set to its ends.</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>次のように変えて取り込みました。</source>
        <translation><byte value="xd"/><byte value="xd"/>Imported with these changes:</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>音が入っていないため、取り込めませんでした。</source>
        <translation><byte value="xd"/><byte value="xd"/>Not imported: the file holds no sound.</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>取り込めませんでした。<byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/>The file could not be imported.<byte value="xd"/></translation>
    </message>
    <message>
        <source>%1 から取り込み</source>
        <translation>%1 (imported)</translation>
    </message>
    <message>
        <source>選択 %1–%2 (%3)</source>
        <translation>Selection %1–%2 (%3)</translation>
    </message>
    <message>
        <source>選択 %1–%2 (%3) %4–%5秒 (%6秒)</source>
        <translation>Selection %1–%2 (%3) %4–%5s (%6s)</translation>
    </message>
    <message>
        <source>周期 %1秒</source>
        <translation>Period %1s</translation>
    </message>
    <message>
        <source>一回 %1秒</source>
        <translation>Once %1s</translation>
    </message>
    <message>
        <source>周期 %1秒 %2Hz</source>
        <translation>Period %1s %2Hz</translation>
    </message>
    <message>
        <source>再生 %1秒</source>
        <translation>Playing %1s</translation>
    </message>
    <message>
        <source>元に戻す: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>やり直し: %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>そのファイルはありません</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>読む権限がありません</source>
        <translation>no permission to read it</translation>
    </message>
    <message>
        <source>システムのエラー %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>メモリが足りないため、取り込めませんでした。</source>
        <translation><byte value="xd"/><byte value="xd"/>Not imported: there is not enough memory.</translation>
    </message>
    <message>
        <source>音声ファイルとして読める形式ではありません</source>
        <translation>not in an audio format that can be read</translation>
    </message>
    <message>
        <source>ファイルの中身が正しくありません</source>
        <translation>its contents are not valid</translation>
    </message>
    <message>
        <source>この符号化の音には対応していません</source>
        <translation>sound in this encoding is not supported</translation>
    </message>
    <message>
        <source>読む途中でシステムが失敗しました</source>
        <translation>the system failed while reading it</translation>
    </message>
    <message>
        <source>%1 を読み込めません</source>
        <translation>%1 cannot be loaded</translation>
    </message>
    <message>
        <source>サンプリング周波数を変えられませんでした</source>
        <translation>the sampling rate could not be changed</translation>
    </message>
    <message>
        <source>そのフォルダはありません</source>
        <translation>there is no such folder</translation>
    </message>
    <message>
        <source>書き込む権限がありません</source>
        <translation>no permission to write it</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>読み取り専用の場所です</source>
        <translation>the place is read-only</translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>ほかのプログラムが使っています</source>
        <translation>another program is using it</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>メモリが足りないため、書き出せませんでした。</source>
        <translation><byte value="xd"/><byte value="xd"/>Not exported: there is not enough memory.</translation>
    </message>
    <message>
        <source>8ビットでも16ビットでもない音は書き出せません</source>
        <translation>sound that is neither 8-bit nor 16-bit cannot be exported</translation>
    </message>
    <message>
        <source>音声ライブラリがこの形式のファイルを作れませんでした</source>
        <translation>the audio library could not make a file in this format</translation>
    </message>
    <message>
        <source>音声ライブラリの報告：「%1」</source>
        <translation>the audio library says: &quot;%1&quot;</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>書き出せませんでした。<byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/>The sound could not be exported.<byte value="xd"/></translation>
    </message>
    <message>
        <source>再生用のライブラリがありません。</source>
        <translation>The playback library is missing.</translation>
    </message>
    <message>
        <source>再生用のライブラリが通常のファイルではありません。</source>
        <translation>The playback library is not a regular file.</translation>
    </message>
    <message>
        <source>再生用のライブラリを読めません。</source>
        <translation>The playback library cannot be read.</translation>
    </message>
    <message>
        <source>再生用のライブラリが、このシステムのライブラリではありません。</source>
        <translation>The playback library is not a library of this system.</translation>
    </message>
    <message>
        <source>再生用のライブラリが途中で切れています。</source>
        <translation>The playback library is cut short.</translation>
    </message>
    <message>
        <source>再生用のライブラリを読み込めません。</source>
        <translation>The playback library cannot be loaded.</translation>
    </message>
    <message>
        <source>再生用のライブラリに入口 %1 がありません。</source>
        <translation>The playback library has no entry point %1.</translation>
    </message>
    <message>
        <source>音を再生できません。</source>
        <translation>Sounds cannot be played.</translation>
    </message>
    <message>
        <source>音を再生できません。サウンドサーバーが応答しません。</source>
        <translation>Sounds cannot be played: no sound server answers.</translation>
    </message>
    <message>
        <source>クリップ %1個</source>
        <translation>%1 clipped</translation>
    </message>
</context>
</TS>
