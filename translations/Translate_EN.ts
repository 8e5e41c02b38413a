<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AdjustDialogForm</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>X: </source>
        <translation>X: </translation>
    </message>
    <message>
        <source>Y:  </source>
        <translation>Y:  </translation>
    </message>
    <message>
        <source>W: </source>
        <translation>W: </translation>
    </message>
    <message>
        <source>H: </source>
        <translation>H: </translation>
    </message>
    <message>
        <source>Cen-X: </source>
        <translation>Cen-X: </translation>
    </message>
    <message>
        <source>Cen-Y: </source>
        <translation>Cen-Y: </translation>
    </message>
</context>
<context>
    <name>Constanttextedit</name>
    <message>
        <source>ADD</source>
        <translation>ADD</translation>
    </message>
    <message>
        <source>DEL</source>
        <translation>DEL</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Canncel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Static Text Settings</source>
        <translation>Static Text Settings</translation>
    </message>
    <message>
        <source>Constant Num</source>
        <translation>Constant Num</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Do you need to save ?</source>
        <translation>Do you need to save ?</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DialogList</name>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clean</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Please select the control mode before setting para</source>
        <translation>Please select the control mode before setting para</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source> takes </source>
        <translation> takes </translation>
    </message>
    <message>
        <source>; the value stays </source>
        <translation>; the value stays </translation>
    </message>
</context>
<context>
    <name>DialogModbus</name>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Pelmora</source>
        <translation>Pelmora</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>WriteAddr</source>
        <translation>WriteAddr</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Response(ms)</source>
        <translation>Response(ms)</translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation>Reserve</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Fail to open this file</source>
        <translation>Fail to open this file</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Select command txt files</source>
        <translation>Select command txt files</translation>
    </message>
    <message>
        <source>file(*.list)</source>
        <translation>file(*.list)</translation>
    </message>
    <message>
        <source>Save command txt files</source>
        <translation>Save command txt files</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>Save successfully</translation>
    </message>
    <message>
        <source>There are nothing to save</source>
        <translation>There are nothing to save</translation>
    </message>
    <message>
        <source>A description cannot hold &quot;;&quot;.</source>
        <translation>A description cannot hold &quot;;&quot;.</translation>
    </message>
    <message>
        <source>A command cell cannot hold &quot;,&quot; or &quot;;&quot;.</source>
        <translation>A command cell cannot hold &quot;,&quot; or &quot;;&quot;.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Do you need to save command.list?</source>
        <translation>Do you need to save command.list?</translation>
    </message>
    <message>
        <source>The file holds more than %1 commands: it is not loaded</source>
        <translation>The file holds more than %1 commands: it is not loaded</translation>
    </message>
</context>
<context>
    <name>DialogProjectSetting</name>
    <message>
        <source>Project Settings</source>
        <translation>Projrct Setting</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>MCU Type</source>
        <translation>MCU Type</translation>
    </message>
    <message>
        <source>Flash Type</source>
        <translation>Flash Type</translation>
    </message>
    <message>
        <source>Flash Size</source>
        <translation>Flash Size</translation>
    </message>
    <message>
        <source>Rotate </source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Num of Language</source>
        <translation>Num of Language</translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation>Backlight</translation>
    </message>
    <message>
        <source>Auto Dimming</source>
        <translation>Auto Dimming</translation>
    </message>
    <message>
        <source>Normal(10~63)</source>
        <translation>Normal (10~63)</translation>
    </message>
    <message>
        <source>Hold time(S)</source>
        <translation>Hold time (s)</translation>
    </message>
    <message>
        <source>Sleep(0~63)</source>
        <translation>Sleep (0~63)</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>RGB Format</source>
        <translation>RGB Format</translation>
    </message>
    <message>
        <source>Startup Page</source>
        <translation>Startup Page</translation>
    </message>
    <message>
        <source>Needle data type</source>
        <translation>Needle data type</translation>
    </message>
    <message>
        <source>Gesture data</source>
        <translation>Gesture_data</translation>
    </message>
    <message>
        <source>Volume (0~16)</source>
        <translation>Volume (0~16)</translation>
    </message>
    <message>
        <source>Key with beep</source>
        <translation>Key with beep</translation>
    </message>
    <message>
        <source>Initialize variable</source>
        <translation>Initialize variable</translation>
    </message>
    <message>
        <source>With GBKCode</source>
        <translation>With GBKCode</translation>
    </message>
    <message>
        <source>aRGB Png</source>
        <translation>aRGB Png</translation>
    </message>
    <message>
        <source>Page Image Zip</source>
        <translation>Page Image Zip</translation>
    </message>
    <message>
        <source>Byte Swap </source>
        <translation>Byte Swap</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>No reply</source>
        <translation>No reply</translation>
    </message>
    <message>
        <source>No CRC padding</source>
        <translation>No CRC padding</translation>
    </message>
    <message>
        <source>User defined CMD header</source>
        <translation>User defined CMD header</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>Master mode</source>
        <translation>Master mode</translation>
    </message>
    <message>
        <source>Device Addr</source>
        <translation>Device Addr</translation>
    </message>
    <message>
        <source>Device Num</source>
        <translation>Device Num</translation>
    </message>
    <message>
        <source>User Information</source>
        <translation>User Information</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>User ID</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>TFT panel</source>
        <translation>TFT panel</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>BPD</source>
        <translation>BPD</translation>
    </message>
    <message>
        <source>FPD</source>
        <translation>FPD</translation>
    </message>
    <message>
        <source>SPW</source>
        <translation>SPW</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Signal polarity</source>
        <translation>Signal polarity</translation>
    </message>
    <message>
        <source>PCLK_Falling</source>
        <translation>PCLK_Falling</translation>
    </message>
    <message>
        <source>BGR</source>
        <translation>BGR</translation>
    </message>
    <message>
        <source>HSYNC_High</source>
        <translation>HSYNC_High</translation>
    </message>
    <message>
        <source>VSYNC_High</source>
        <translation>VSYNC_High</translation>
    </message>
    <message>
        <source>DE_High</source>
        <translation>DE_High</translation>
    </message>
    <message>
        <source>Supplier Message</source>
        <translation>Supplier Message</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Modifying the resolution may cause the page to be distorted, are you sure to modify it?</source>
        <translation>Modifying the resolution may cause the page to be distorted, are you sure to modify it?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The panel size %1 x %2 is not taken: each side is 1 to %3 pixels. It stays %4 x %5.</source>
        <translation>The panel size %1 x %2 is not taken: each side is 1 to %3 pixels. It stays %4 x %5.</translation>
    </message>
</context>
<context>
    <name>DialogWdgVar</name>
    <message>
        <source>Paste Auto Address: </source>
        <translation>Paste Auto Address: </translation>
    </message>
    <message>
        <source>New WriteAddr:</source>
        <translation>New WriteAddr:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Dialogmaterialaddr</name>
    <message>
        <source>OTA Update Addr Setting</source>
        <translation>OTA Update Addr Setting</translation>
    </message>
    <message>
        <source>OTA Update Addr</source>
        <translation>OTA Update Addr</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Start Addr</source>
        <translation>Start Addr</translation>
    </message>
    <message>
        <source>Current Material Length</source>
        <translation>Current Material Length</translation>
    </message>
    <message>
        <source>Reserved Length</source>
        <translation>Reserved Length</translation>
    </message>
    <message>
        <source>MultiLanguage</source>
        <translation>MultiLanguage</translation>
    </message>
    <message>
        <source>WAV</source>
        <translation>WAV</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>Static Text</source>
        <translation>Static Text</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Fail to create </source>
        <translation>Fail to create </translation>
    </message>
</context>
<context>
    <name>LanguageTextEditor</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Canncel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>WriteAddr</source>
        <translation>WriteAddr</translation>
    </message>
    <message>
        <source>WordLength</source>
        <translation>WordLength</translation>
    </message>
    <message>
        <source>defaultLanguage</source>
        <translation>defaultLanguage</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>LanguageTextEditor Page</source>
        <translation>LanguageTextEditor Page</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Do you need to save to the project?</source>
        <translation>Do you need to save to the project?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Button</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>按键
Button</source>
        <translation>按键
Button</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>字库数字
Text Number Display</source>
        <translation>字库数字
Text Number Display</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>模拟时钟
Analog Clock</source>
        <translation>模拟时钟
Analog Clock</translation>
    </message>
    <message>
        <source>Gif</source>
        <translation>Gif</translation>
    </message>
    <message>
        <source>动图
Gif</source>
        <translation>动图
Gif</translation>
    </message>
    <message>
        <source>Slider</source>
        <translation>Slider</translation>
    </message>
    <message>
        <source>滑条
Slider Bar</source>
        <translation>滑条
Slider Bar</translation>
    </message>
    <message>
        <source>pngNumber</source>
        <translation>pngNumber</translation>
    </message>
    <message>
        <source>图片数字
Graphics Number Display</source>
        <translation>图片数字
Graphics Number Display</translation>
    </message>
    <message>
        <source>RTC</source>
        <translation>RTC</translation>
    </message>
    <message>
        <source>数字时钟
Digital Clock</source>
        <translation>数字时钟
Digital Clock</translation>
    </message>
    <message>
        <source>QRCode</source>
        <translation>QRCode</translation>
    </message>
    <message>
        <source>二维码
QRCode</source>
        <translation>二维码
QRCode</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>进度条
Progress Bar</source>
        <translation>进度条
Progress Bar</translation>
    </message>
    <message>
        <source>Wav</source>
        <translation>Wav</translation>
    </message>
    <message>
        <source>音频播放
Audio Play</source>
        <translation>音频播放
Audio Play</translation>
    </message>
    <message>
        <source>VarAdj</source>
        <translation>VarAdj</translation>
    </message>
    <message>
        <source>变量调节
Variable Button</source>
        <translation>变量调节
Variable Button</translation>
    </message>
    <message>
        <source>Keypad</source>
        <translation>Keypad</translation>
    </message>
    <message>
        <source>数字键盘
Numeric Keypad</source>
        <translation>数字键盘
Numeric Keypad</translation>
    </message>
    <message>
        <source>KBkey</source>
        <translation>KBkey</translation>
    </message>
    <message>
        <source>键盘按键
SingleKey</source>
        <translation>键盘按键
SingleKey</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>小图标
Icon</source>
        <translation>小图标
Icon</translation>
    </message>
    <message>
        <source>RingTouch</source>
        <translation>RingTouch</translation>
    </message>
    <message>
        <source>环形触摸
Circular Touch</source>
        <translation>环形触摸
Circular Touch</translation>
    </message>
    <message>
        <source>RingProgress</source>
        <translation>RingProgress</translation>
    </message>
    <message>
        <source>环形进度条
Circular Progress Bar</source>
        <translation>环形进度条
Circular Progress Bar</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>字符串
String Label</source>
        <translation>字符串
String Label</translation>
    </message>
    <message>
        <source>TextRoll</source>
        <translation>TextRoll</translation>
    </message>
    <message>
        <source>滚动文字
Text Scroll</source>
        <translation>滚动文字
Text Scroll</translation>
    </message>
    <message>
        <source>SlideMenu</source>
        <translation>SlideMenu</translation>
    </message>
    <message>
        <source>滑动菜单
Slide Menu</source>
        <translation>滑动菜单
Slide Menu</translation>
    </message>
    <message>
        <source>EN_KB</source>
        <translation>EN_KB</translation>
    </message>
    <message>
        <source>英文键盘
EN_KeyBoard</source>
        <translation>英文键盘
EN_KeyBoard</translation>
    </message>
    <message>
        <source>CN_KB</source>
        <translation>CN_KB</translation>
    </message>
    <message>
        <source>中文键盘
CN_KeyBoard</source>
        <translation>中文键盘
CN_KeyBoard</translation>
    </message>
    <message>
        <source>BatchVar</source>
        <translation>BatchVar</translation>
    </message>
    <message>
        <source>多变量操作
Multi-Variable Button</source>
        <translation>多变量操作
Multi-Variable Button</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>曲线
Trend Graph</source>
        <translation>曲线
Trend Graph</translation>
    </message>
    <message>
        <source>PopupBox</source>
        <translation>PopupBox</translation>
    </message>
    <message>
        <source>弹出窗体
PopupBox</source>
        <translation>弹出窗体
PopupBox</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Encoder</translation>
    </message>
    <message>
        <source>编码器
Encoder</source>
        <translation>编码器
Encoder</translation>
    </message>
    <message>
        <source>bitIcon</source>
        <translation>bitIcon</translation>
    </message>
    <message>
        <source>位元状态
Bit Status</source>
        <translation>位元状态
Bit Status</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>计时器
Timer</source>
        <translation>计时器
Timer</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>摄像头
Camera</source>
        <translation>摄像头
Camera</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>RV410视频
RV410 Video</source>
        <translation>RV410视频
RV410 Video</translation>
    </message>
    <message>
        <source>Auto Variable</source>
        <translation>Auto Variable</translation>
    </message>
    <message>
        <source>自动变量
Automatic variable</source>
        <translation>自动变量
Automatic variable</translation>
    </message>
    <message>
        <source>Needle</source>
        <translation>Needle</translation>
    </message>
    <message>
        <source>指针
Needle</source>
        <translation>指针
Needle</translation>
    </message>
    <message>
        <source>Statictext</source>
        <translation>Statictext</translation>
    </message>
    <message>
        <source>静态文本
Static Text</source>
        <translation>静态文本
Static Text</translation>
    </message>
    <message>
        <source>Cross-Page Menu</source>
        <translation>Cross-Page Menu</translation>
    </message>
    <message>
        <source>滑动选单
Cross-Page Menu</source>
        <translation>滑动选单
Cross-Page Menu</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Project Setting</source>
        <translation>Project Setting</translation>
    </message>
    <message>
        <source>OTA Update Addr Setting</source>
        <translation>OTA Update Addr Setting</translation>
    </message>
    <message>
        <source>Build project</source>
        <translation>Build project</translation>
    </message>
    <message>
        <source>Clear project</source>
        <translation>Clear project</translation>
    </message>
    <message>
        <source>Load latest page cfg</source>
        <translation>Load latest page cfg</translation>
    </message>
    <message>
        <source>Save current page cfg</source>
        <translation>Save current page cfg</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Export variable</source>
        <translation>Export variable</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>Static Text</source>
        <translation>Static Text</translation>
    </message>
    <message>
        <source>Talquist</source>
        <translation>Talquist</translation>
    </message>
    <message>
        <source>Font tool</source>
        <translation>Font tool</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>Sondrel</source>
        <translation>Sondrel</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Emulator</translation>
    </message>
    <message>
        <source>WriteAddr</source>
        <translation>WriteAddr</translation>
    </message>
    <message>
        <source>File Timestamp</source>
        <translation>File Timestamp</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Directions for use</source>
        <translation>Directions for use</translation>
    </message>
    <message>
        <source>Check Project</source>
        <translation>Check Project</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Load previous step</source>
        <translation>Load previous step</translation>
    </message>
    <message>
        <source>上一步
Undo</source>
        <translation>上一步
Undo</translation>
    </message>
    <message>
        <source>Load next step</source>
        <translation>Load next step</translation>
    </message>
    <message>
        <source>下一步
Redo</source>
        <translation>下一步
Redo</translation>
    </message>
    <message>
        <source>Widget_Copy</source>
        <translation>Widget_Copy</translation>
    </message>
    <message>
        <source>控件拷贝
Widget_Copy</source>
        <translation>控件拷贝
Widget_Copy</translation>
    </message>
    <message>
        <source>Widget_Paste</source>
        <translation>Widget_Paste</translation>
    </message>
    <message>
        <source>控件粘贴
Widget Paste</source>
        <translation>控件粘贴
Widget Paste</translation>
    </message>
    <message>
        <source>Widget_Clone</source>
        <translation>Widget_Clone</translation>
    </message>
    <message>
        <source>控件克隆
Widget Clone</source>
        <translation>控件克隆
Widget Clone</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>删除
Delete</source>
        <translation>删除
Delete</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>锁定
Lock</source>
        <translation>锁定
Lock</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>解锁
Unlock</source>
        <translation>解锁
Unlock</translation>
    </message>
    <message>
        <source>Left_Align</source>
        <translation>Left_Align</translation>
    </message>
    <message>
        <source>左对齐
Left Align</source>
        <translation>左对齐
Left Align</translation>
    </message>
    <message>
        <source>Right_Align</source>
        <translation>Right_Align</translation>
    </message>
    <message>
        <source>右对齐
Right Align</source>
        <translation>右对齐
Right Align</translation>
    </message>
    <message>
        <source>Top_Align</source>
        <translation>Top_Align</translation>
    </message>
    <message>
        <source>上对齐
Top Align</source>
        <translation>上对齐
Top Align</translation>
    </message>
    <message>
        <source>Bottom_Align</source>
        <translation>Bottom_Align</translation>
    </message>
    <message>
        <source>下对齐
Bottom Align</source>
        <translation>下对齐
Bottom Align</translation>
    </message>
    <message>
        <source>Width_Align</source>
        <translation>Width_Align</translation>
    </message>
    <message>
        <source>等宽
Width Align</source>
        <translation>等宽
Width Align</translation>
    </message>
    <message>
        <source>Height_Align</source>
        <translation>Height_Align</translation>
    </message>
    <message>
        <source>等高
Height Align</source>
        <translation>等高
Height Align</translation>
    </message>
    <message>
        <source>Shape_Align</source>
        <translation>Shape_Align</translation>
    </message>
    <message>
        <source>等宽高
Shape Consistent</source>
        <translation>等宽高
Shape Consistent</translation>
    </message>
    <message>
        <source>Level_layout</source>
        <translation>Level_layout</translation>
    </message>
    <message>
        <source>水平等距
Horizontal Equidistance</source>
        <translation>水平等距
Horizontal Equidistance</translation>
    </message>
    <message>
        <source>Vertical_layout</source>
        <translation>Vertical_layout</translation>
    </message>
    <message>
        <source>垂直等距
Vertical Equidistance</source>
        <translation>垂直等距
Vertical Equidistance</translation>
    </message>
    <message>
        <source>Zoomin</source>
        <translation>Zoomin</translation>
    </message>
    <message>
        <source>放大
Zoom in</source>
        <translation>放大
Zoom in</translation>
    </message>
    <message>
        <source>Zoomout</source>
        <translation>Zoomout</translation>
    </message>
    <message>
        <source>缩小
Zoom out</source>
        <translation>缩小
Zoom out</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Widget Paste</source>
        <translation>Widget Paste</translation>
    </message>
    <message>
        <source>H-Equidistant</source>
        <translation>H-Equidistant</translation>
    </message>
    <message>
        <source>水平等距
H-Equidistant</source>
        <translation>水平等距
H-Equidistant</translation>
    </message>
    <message>
        <source>Widget Clone</source>
        <translation>Widget Clone</translation>
    </message>
    <message>
        <source>Left Align</source>
        <translation>Left Align</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Width Align</source>
        <translation>Width Align</translation>
    </message>
    <message>
        <source>Right Align</source>
        <translation>Right Align</translation>
    </message>
    <message>
        <source>Shape Align</source>
        <translation>Shape Align</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Widget Copy</source>
        <translation>Widget Copy</translation>
    </message>
    <message>
        <source>控件拷贝
Widget Copy</source>
        <translation>控件拷贝
Widget Copy</translation>
    </message>
    <message>
        <source>V-Equidistant</source>
        <translation>V-Equidistant</translation>
    </message>
    <message>
        <source>垂直等距
V-Equidistant</source>
        <translation>垂直等距
V-Equidistant</translation>
    </message>
    <message>
        <source>Top Align</source>
        <translation>Top Align</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Height Align</source>
        <translation>Height Align</translation>
    </message>
    <message>
        <source>Bottom Align</source>
        <translation>Bottom Align</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>ToolBar-Text</source>
        <translation>ToolBar-Text</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>Auto Save</translation>
    </message>
    <message>
        <source>  Ready...</source>
        <translation>  Ready...</translation>
    </message>
    <message>
        <source>  Ready to make a new button</source>
        <translation>  Ready to make a new button</translation>
    </message>
    <message>
        <source>  Ready to make a new number</source>
        <translation>  Ready to make a new number</translation>
    </message>
    <message>
        <source>  Ready to make a new clock</source>
        <translation>  Ready to make a new clock</translation>
    </message>
    <message>
        <source>  Ready to make a new Gif</source>
        <translation>  Ready to make a new Gif</translation>
    </message>
    <message>
        <source>  Ready to make a new Slider</source>
        <translation>  Ready to make a new Slider</translation>
    </message>
    <message>
        <source>  Ready to make a new pngNumber</source>
        <translation>  Ready to make a new pngNumber</translation>
    </message>
    <message>
        <source>  Ready to make a new RTC</source>
        <translation>  Ready to make a new RTC</translation>
    </message>
    <message>
        <source>  Ready to make a new QRCode</source>
        <translation>  Ready to make a new QRCode</translation>
    </message>
    <message>
        <source>  Ready to make a new Progress</source>
        <translation>  Ready to make a new Progress</translation>
    </message>
    <message>
        <source>  Ready to make a new Wav</source>
        <translation>  Ready to make a new Wav</translation>
    </message>
    <message>
        <source>  Ready to make a new VarAdjust</source>
        <translation>  Ready to make a new VarAdjust</translation>
    </message>
    <message>
        <source>  Ready to make a new Keypad</source>
        <translation>  Ready to make a new Keypad</translation>
    </message>
    <message>
        <source>  Ready to make a new KBkey</source>
        <translation>  Ready to make a new KBkey</translation>
    </message>
    <message>
        <source>  Ready to make a new Icon</source>
        <translation>  Ready to make a new Icon</translation>
    </message>
    <message>
        <source>  Ready to make a new bitIcon</source>
        <translation>  Ready to make a new bitIcon</translation>
    </message>
    <message>
        <source>  Ready to make a new RingTouch</source>
        <translation>  Ready to make a new RingTouch</translation>
    </message>
    <message>
        <source>  Ready to make a new RingProgress</source>
        <translation>  Ready to make a new RingProgress</translation>
    </message>
    <message>
        <source>  Ready to make a new Label</source>
        <translation>  Ready to make a new Label</translation>
    </message>
    <message>
        <source>  Ready to make a new TextRoll</source>
        <translation>  Ready to make a new TextRoll</translation>
    </message>
    <message>
        <source>  Ready to make a new SlideMenu</source>
        <translation>  Ready to make a new SlideMenu</translation>
    </message>
    <message>
        <source>  Ready to make a new EN_KeyBoard</source>
        <translation>  Ready to make a new EN_KeyBoard</translation>
    </message>
    <message>
        <source>  Ready to make a new CN_KeyBoard</source>
        <translation>  Ready to make a new CN_KeyBoard</translation>
    </message>
    <message>
        <source>  Ready to make a new BatchVar</source>
        <translation>  Ready to make a new BatchVar</translation>
    </message>
    <message>
        <source>  Ready to make a new Curve</source>
        <translation>  Ready to make a new Curve</translation>
    </message>
    <message>
        <source>  Ready to make a new PopupBox</source>
        <translation>  Ready to make a new PopupBox</translation>
    </message>
    <message>
        <source>  Ready to make a new Encoder</source>
        <translation>  Ready to make a new Encoder</translation>
    </message>
    <message>
        <source>  Ready to make a new UI_Timer</source>
        <translation>  Ready to make a new UI_Timer</translation>
    </message>
    <message>
        <source>  Ready to make a new UI_Camera</source>
        <translation>  Ready to make a new UI_Camera</translation>
    </message>
    <message>
        <source>  Ready to make a new UI_Video</source>
        <translation>  Ready to make a new UI_Video</translation>
    </message>
    <message>
        <source>  Ready to make a new autoVar</source>
        <translation>  Ready to make a new autoVar</translation>
    </message>
    <message>
        <source>  Ready to make a new needle</source>
        <translation>  Ready to make a new needle</translation>
    </message>
    <message>
        <source>  Ready to make a new Static text</source>
        <translation>  Ready to make a new Static text</translation>
    </message>
    <message>
        <source>  Ready to make a new slmenuPro</source>
        <translation>  Ready to make a new slmenuPro</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation>Ctrl+U</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Pelmora_Flash.bin is over spi flash!</source>
        <translation>Pelmora_Flash.bin is over spi flash!</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Pelmora_Flash.bin is ready!</source>
        <translation>Pelmora_Flash.bin is ready!</translation>
    </message>
    <message>
        <source>Pelmora_Flash.bin was not made:</source>
        <translation>Pelmora_Flash.bin was not made:</translation>
    </message>
    <message>
        <source>Too much fontxx.bin in the FontBin folder</source>
        <translation>Too much fontxx.bin in the FontBin folder</translation>
    </message>
    <message>
        <source>There aren&apos;t any page to bin!</source>
        <translation>There aren&apos;t any page to bin!</translation>
    </message>
    <message>
        <source>设计界面: 100%  </source>
        <translation>UI Page: 100%  </translation>
    </message>
    <message>
        <source>UI Page: 100%  </source>
        <translation>UI Page: 100%  </translation>
    </message>
    <message>
        <source>No project to clean</source>
        <translation>No project to clean</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Can&apos;t paste </source>
        <translation>Can&apos;t paste </translation>
    </message>
    <message>
        <source>Can&apos;t clone </source>
        <translation>Can&apos;t clone </translation>
    </message>
    <message>
        <source>Please select one reference widget</source>
        <translation>Please select one reference widget</translation>
    </message>
    <message>
        <source>Only one reference widget is allowed.Please select one reference widget first</source>
        <translation>Only one reference widget is allowed.Please select one reference widget first</translation>
    </message>
    <message>
        <source>Please choose one reference widget first!</source>
        <translation>Please choose one reference widget first!</translation>
    </message>
    <message>
        <source> is inactive,but </source>
        <translation> is inactive,but </translation>
    </message>
    <message>
        <source>The focus is out of the effective range</source>
        <translation>The focus is out of the effective range</translation>
    </message>
    <message>
        <source>Do you want to clean the page?</source>
        <translation>Do you want to clean the page?</translation>
    </message>
    <message>
        <source>Do you want to delete the page?</source>
        <translation>Do you want to delete the page?</translation>
    </message>
    <message>
        <source>Save the current uiprj?</source>
        <translation>Save the current uiprj?</translation>
    </message>
    <message>
        <source>Select uiprj files</source>
        <translation>Select uiprj files</translation>
    </message>
    <message>
        <source>This is illegal uiprj</source>
        <translation>This is illegal uiprj</translation>
    </message>
    <message>
        <source>Last abnormal exit, need to restore the last state?</source>
        <translation>Last abnormal exit, need to restore the last state?</translation>
    </message>
    <message>
        <source>Select Image files</source>
        <translation>Select Image files</translation>
    </message>
    <message>
        <source>file(*.jpg *jpgbin *jpeg *bmp *.png)</source>
        <translation>file(*.jpg *jpgbin *jpeg *bmp *.png)</translation>
    </message>
    <message>
        <source>TFT_XSIZE or TFT_YSIZE is zero!</source>
        <translation>TFT_XSIZE or TFT_YSIZE is zero!</translation>
    </message>
    <message>
        <source>Select a picture</source>
        <translation>Select a picture</translation>
    </message>
    <message>
        <source>file(*.jpg *jpeg *bmp *.png)</source>
        <translation>file(*.jpg *jpeg *bmp *.png)</translation>
    </message>
    <message>
        <source>Please select the widgets</source>
        <translation>Please select the widgets</translation>
    </message>
    <message>
        <source>New autoVar id is over the maximum</source>
        <translation>New autoVar id is over the maximum</translation>
    </message>
    <message>
        <source>New batVar id is over the maximum</source>
        <translation>New batVar id is over the maximum</translation>
    </message>
    <message>
        <source>New Icon id is over the maximum</source>
        <translation>New Icon id is over the maximum</translation>
    </message>
    <message>
        <source>New Button id is over the maximum</source>
        <translation>New Button id is over the maximum</translation>
    </message>
    <message>
        <source>New camera id is over the maximum</source>
        <translation>New camera id is over the maximum</translation>
    </message>
    <message>
        <source>New Clock id is over the maximum</source>
        <translation>New Clock id is over the maximum</translation>
    </message>
    <message>
        <source>New CN_KB id is over the maximum</source>
        <translation>New CN_KB id is over the maximum</translation>
    </message>
    <message>
        <source>New Curve id is over the maximum</source>
        <translation>New Curve id is over the maximum</translation>
    </message>
    <message>
        <source>New Encoder id is over the maximum</source>
        <translation>New Encoder id is over the maximum</translation>
    </message>
    <message>
        <source>New EN_KB id is over the maximum</source>
        <translation>New EN_KB id is over the maximum</translation>
    </message>
    <message>
        <source>New Gif id is over the maximum</source>
        <translation>New Gif id is over the maximum</translation>
    </message>
    <message>
        <source>New KBkey id is over the maximum</source>
        <translation>New KBkey id is over the maximum</translation>
    </message>
    <message>
        <source>New Keypad id is over the maximum</source>
        <translation>New Keypad id is over the maximum</translation>
    </message>
    <message>
        <source>New Label id is over the maximum</source>
        <translation>New Label id is over the maximum</translation>
    </message>
    <message>
        <source>New needle id is over the maximum</source>
        <translation>New needle id is over the maximum</translation>
    </message>
    <message>
        <source>New Number id is over the maximum</source>
        <translation>New Number id is over the maximum</translation>
    </message>
    <message>
        <source>New pngNumber id is over the maximum</source>
        <translation>New pngNumber id is over the maximum</translation>
    </message>
    <message>
        <source>New PopBox id is over the maximum</source>
        <translation>New PopBox id is over the maximum</translation>
    </message>
    <message>
        <source>New Progress id is over the maximum</source>
        <translation>New Progress id is over the maximum</translation>
    </message>
    <message>
        <source>New QRCode id is over the maximum</source>
        <translation>New QRCode id is over the maximum</translation>
    </message>
    <message>
        <source>New rProgress id is over the maximum</source>
        <translation>New rProgress id is over the maximum</translation>
    </message>
    <message>
        <source>New RTC id is over the maximum</source>
        <translation>New RTC id is over the maximum</translation>
    </message>
    <message>
        <source>New RTouch id is over the maximum</source>
        <translation>New RTouch id is over the maximum</translation>
    </message>
    <message>
        <source>New SlMenu id is over the maximum</source>
        <translation>New SlMenu id is over the maximum</translation>
    </message>
    <message>
        <source>New Slider id is over the maximum</source>
        <translation>New Slider id is over the maximum</translation>
    </message>
    <message>
        <source>New Textroll id is over the maximum</source>
        <translation>New Textroll id is over the maximum</translation>
    </message>
    <message>
        <source>New UITimer id is over the maximum</source>
        <translation>New UITimer id is over the maximum</translation>
    </message>
    <message>
        <source>New varAdj id is over the maximum</source>
        <translation>New varAdj id is over the maximum</translation>
    </message>
    <message>
        <source>New Wav id is over the maximum</source>
        <translation>New Wav id is over the maximum</translation>
    </message>
    <message>
        <source>NewPage</source>
        <translation>NewPage</translation>
    </message>
    <message>
        <source>ClonePage</source>
        <translation>ClonePage</translation>
    </message>
    <message>
        <source>CleanPage</source>
        <translation>CleanPage</translation>
    </message>
    <message>
        <source>DeletePage</source>
        <translation>DeletePage</translation>
    </message>
    <message>
        <source>No project to check</source>
        <translation>No project to check</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>There aren&apos;t any page to bin!</source>
        <translation>There aren&apos;t any page to bin!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Clean project - Done</source>
        <translation>Clean project - Done</translation>
    </message>
    <message>
        <source>Clean project - these files could not be removed:</source>
        <translation>Clean project - these files could not be removed:</translation>
    </message>
    <message>
        <source>Warning: the widgets use every variable word below 0x7000; new widgets start at 0x0000 and need their addresses set by hand</source>
        <translation>Warning: the widgets use every variable word below 0x7000; new widgets start at 0x0000 and need their addresses set by hand</translation>
    </message>
    <message>
        <source>A value cannot contain &quot;,&quot; or &quot;;&quot;: the old value is kept.</source>
        <translation>A value cannot contain &quot;,&quot; or &quot;;&quot;: the old value is kept.</translation>
    </message>
    <message>
        <source>Fail to open this file</source>
        <translation>Fail to open this file</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>This is illegal uiprj</source>
        <translation>This is illegal uiprj</translation>
    </message>
    <message>
        <source>A page name or page link cannot contain &quot;,&quot; or &quot;;&quot;.</source>
        <translation>A page name or page link cannot contain &quot;,&quot; or &quot;;&quot;.</translation>
    </message>
    <message>
        <source>The slide area cannot be negative.</source>
        <translation>The slide area cannot be negative.</translation>
    </message>
    <message>
        <source>Error page ID </source>
        <translation>Error page ID </translation>
    </message>
    <message>
        <source>from :</source>
        <translation>from :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Save uiprj files</source>
        <translation>Save uiprj files</translation>
    </message>
    <message>
        <source>Save the current uiprj?</source>
        <translation>Save the current uiprj?</translation>
    </message>
    <message>
        <source>Do you want to quit?</source>
        <translation>Do you want to quit?</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Quit</source>
        <translation>Save &amp;&amp; Quit</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Fail to create </source>
        <translation>Fail to create </translation>
    </message>
    <message>
        <source>Start page from uiprj ini file is over than the max page id</source>
        <translation>Start page from uiprj ini file is over than the max page id</translation>
    </message>
    <message>
        <source>A name or file name cannot contain &quot;,&quot; or &quot;;&quot;.</source>
        <translation>A name or file name cannot contain &quot;,&quot; or &quot;;&quot;.</translation>
    </message>
    <message>
        <source>The lastIcon ID must be larger than the firstIcon ID.</source>
        <translation>The lastIcon ID must be larger than the firstIcon ID.</translation>
    </message>
    <message>
        <source>这不是GBK字库</source>
        <translation>This is not a GBK font</translation>
    </message>
    <message>
        <source>Select a picture</source>
        <translation>Select a picture</translation>
    </message>
    <message>
        <source>Select a Wav</source>
        <translation>Select a Wav</translation>
    </message>
    <message>
        <source>file(*.jpg *jpeg *bmp *.png)</source>
        <translation>file(*.jpg *jpeg *bmp *.png)</translation>
    </message>
    <message>
        <source>file(*.gif)</source>
        <translation>file(*.gif)</translation>
    </message>
    <message>
        <source>file(*.mp4 *.avi)</source>
        <translation>file(*.mp4 *.avi)</translation>
    </message>
    <message>
        <source>file(*mp3)</source>
        <translation>file(*mp3)</translation>
    </message>
    <message>
        <source>file(*.bin)</source>
        <translation>file(*.bin)</translation>
    </message>
</context>
</TS>
