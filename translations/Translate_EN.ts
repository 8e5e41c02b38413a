<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
</context>
</TS>
