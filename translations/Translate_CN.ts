<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>Button</source>
        <translation>按键</translation>
    </message>
    <message>
        <source>按键
Button</source>
        <translation>按键
Button</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>字库数字</translation>
    </message>
    <message>
        <source>字库数字
Text Number Display</source>
        <translation>字库数字
Text Number Display</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>模拟时钟</translation>
    </message>
    <message>
        <source>模拟时钟
Analog Clock</source>
        <translation>模拟时钟
Analog Clock</translation>
    </message>
    <message>
        <source>Gif</source>
        <translation>动图</translation>
    </message>
    <message>
        <source>动图
Gif</source>
        <translation>动图
Gif</translation>
    </message>
    <message>
        <source>Slider</source>
        <translation>滑条</translation>
    </message>
    <message>
        <source>滑条
Slider Bar</source>
        <translation>滑条
Slider Bar</translation>
    </message>
    <message>
        <source>pngNumber</source>
        <translation>图片数字</translation>
    </message>
    <message>
        <source>图片数字
Graphics Number Display</source>
        <translation>图片数字
Graphics Number Display</translation>
    </message>
    <message>
        <source>RTC</source>
        <translation>数字时钟</translation>
    </message>
    <message>
        <source>数字时钟
Digital Clock</source>
        <translation>数字时钟
Digital Clock</translation>
    </message>
    <message>
        <source>QRCode</source>
        <translation>二维码</translation>
    </message>
    <message>
        <source>二维码
QRCode</source>
        <translation>二维码
QRCode</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度条</translation>
    </message>
    <message>
        <source>进度条
Progress Bar</source>
        <translation>进度条
Progress Bar</translation>
    </message>
    <message>
        <source>Wav</source>
        <translation>音频播放</translation>
    </message>
    <message>
        <source>音频播放
Audio Play</source>
        <translation>音频播放
Audio Play</translation>
    </message>
    <message>
        <source>VarAdj</source>
        <translation>变量调节</translation>
    </message>
    <message>
        <source>变量调节
Variable Button</source>
        <translation>变量调节
Variable Button</translation>
    </message>
    <message>
        <source>Keypad</source>
        <translation>数字键盘</translation>
    </message>
    <message>
        <source>数字键盘
Numeric Keypad</source>
        <translation>数字键盘
Numeric Keypad</translation>
    </message>
    <message>
        <source>KBkey</source>
        <translation>键盘按键</translation>
    </message>
    <message>
        <source>键盘按键
SingleKey</source>
        <translation>键盘按键
SingleKey</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>小图标</translation>
    </message>
    <message>
        <source>小图标
Icon</source>
        <translation>小图标
Icon</translation>
    </message>
    <message>
        <source>RingTouch</source>
        <translation>环形触摸</translation>
    </message>
    <message>
        <source>环形触摸
Circular Touch</source>
        <translation>环形触摸
Circular Touch</translation>
    </message>
    <message>
        <source>RingProgress</source>
        <translation>环形进度条</translation>
    </message>
    <message>
        <source>环形进度条
Circular Progress Bar</source>
        <translation>环形进度条
Circular Progress Bar</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>字符串</translation>
    </message>
    <message>
        <source>字符串
String Label</source>
        <translation>字符串
String Label</translation>
    </message>
    <message>
        <source>TextRoll</source>
        <translation>滚动文字</translation>
    </message>
    <message>
        <source>滚动文字
Text Scroll</source>
        <translation>滚动文字
Text Scroll</translation>
    </message>
    <message>
        <source>SlideMenu</source>
        <translation>滑动菜单</translation>
    </message>
    <message>
        <source>滑动菜单
Slide Menu</source>
        <translation>滑动菜单
Slide Menu</translation>
    </message>
    <message>
        <source>EN_KB</source>
        <translation>英文键盘</translation>
    </message>
    <message>
        <source>英文键盘
EN_KeyBoard</source>
        <translation>英文键盘
EN_KeyBoard</translation>
    </message>
    <message>
        <source>CN_KB</source>
        <translation>中文键盘</translation>
    </message>
    <message>
        <source>中文键盘
CN_KeyBoard</source>
        <translation>中文键盘
CN_KeyBoard</translation>
    </message>
    <message>
        <source>BatchVar</source>
        <translation>多变量操作</translation>
    </message>
    <message>
        <source>多变量操作
Multi-Variable Button</source>
        <translation>多变量操作
Multi-Variable Button</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>曲线</translation>
    </message>
    <message>
        <source>曲线
Trend Graph</source>
        <translation>曲线
Trend Graph</translation>
    </message>
    <message>
        <source>PopupBox</source>
        <translation>弹出窗体</translation>
    </message>
    <message>
        <source>弹出窗体
PopupBox</source>
        <translation>弹出窗体
PopupBox</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>编码器</translation>
    </message>
    <message>
        <source>编码器
Encoder</source>
        <translation>编码器
Encoder</translation>
    </message>
    <message>
        <source>bitIcon</source>
        <translation>位元状态</translation>
    </message>
    <message>
        <source>位元状态
Bit Status</source>
        <translation>位元状态
Bit Status</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>计时器</translation>
    </message>
    <message>
        <source>计时器
Timer</source>
        <translation>计时器
Timer</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>摄像头</translation>
    </message>
    <message>
        <source>摄像头
Camera</source>
        <translation>摄像头
Camera</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>RV410视频</translation>
    </message>
    <message>
        <source>RV410视频
RV410 Video</source>
        <translation>RV410视频
RV410 Video</translation>
    </message>
    <message>
        <source>Auto Variable</source>
        <translation>自动变量</translation>
    </message>
    <message>
        <source>自动变量
Automatic variable</source>
        <translation>自动变量
Automatic variable</translation>
    </message>
    <message>
        <source>Needle</source>
        <translation>指针</translation>
    </message>
    <message>
        <source>指针
Needle</source>
        <translation>指针
Needle</translation>
    </message>
    <message>
        <source>Statictext</source>
        <translation>静态文本</translation>
    </message>
    <message>
        <source>静态文本
Static Text</source>
        <translation>静态文本
Static Text</translation>
    </message>
    <message>
        <source>Cross-Page Menu</source>
        <translation>滑动选单</translation>
    </message>
    <message>
        <source>滑动选单
Cross-Page Menu</source>
        <translation>滑动选单
Cross-Page Menu</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>新建工程</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>打开工程</translation>
    </message>
    <message>
        <source>Project Setting</source>
        <translation>工程设置</translation>
    </message>
    <message>
        <source>OTA Update Addr Setting</source>
        <translation>OTA升级地址设置</translation>
    </message>
    <message>
        <source>Build project</source>
        <translation>编译工程</translation>
    </message>
    <message>
        <source>Clear project</source>
        <translation>清除工程</translation>
    </message>
    <message>
        <source>Load latest page cfg</source>
        <translation>载入最近页面配置</translation>
    </message>
    <message>
        <source>Save current page cfg</source>
        <translation>保存当前页面配置</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>全部保存</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Export variable</source>
        <translation>导出变量</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus指令表</translation>
    </message>
    <message>
        <source>Static Text</source>
        <translation>静态文本表</translation>
    </message>
    <message>
        <source>Talquist</source>
        <translation>指令调试</translation>
    </message>
    <message>
        <source>Font tool</source>
        <translation>字库工具</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>图片编号</translation>
    </message>
    <message>
        <source>Sondrel</source>
        <translation>音频转换</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>模拟器</translation>
    </message>
    <message>
        <source>WriteAddr</source>
        <translation>写地址设置</translation>
    </message>
    <message>
        <source>File Timestamp</source>
        <translation>文件时间戳</translation>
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
        <translation>打开</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Directions for use</source>
        <translation>使用说明</translation>
    </message>
    <message>
        <source>Check Project</source>
        <translation>检查工程</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Load previous step</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>上一步
Undo</source>
        <translation>上一步
Undo</translation>
    </message>
    <message>
        <source>Load next step</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>下一步
Redo</source>
        <translation>下一步
Redo</translation>
    </message>
    <message>
        <source>Widget_Copy</source>
        <translation>控件拷贝</translation>
    </message>
    <message>
        <source>控件拷贝
Widget_Copy</source>
        <translation>控件拷贝
Widget_Copy</translation>
    </message>
    <message>
        <source>Widget_Paste</source>
        <translation>控件粘贴</translation>
    </message>
    <message>
        <source>控件粘贴
Widget Paste</source>
        <translation>控件粘贴
Widget Paste</translation>
    </message>
    <message>
        <source>Widget_Clone</source>
        <translation>控件克隆</translation>
    </message>
    <message>
        <source>控件克隆
Widget Clone</source>
        <translation>控件克隆
Widget Clone</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>删除
Delete</source>
        <translation>删除
Delete</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>锁定
Lock</source>
        <translation>锁定
Lock</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>解锁
Unlock</source>
        <translation>解锁
Unlock</translation>
    </message>
    <message>
        <source>Left_Align</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>左对齐
Left Align</source>
        <translation>左对齐
Left Align</translation>
    </message>
    <message>
        <source>Right_Align</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>右对齐
Right Align</source>
        <translation>右对齐
Right Align</translation>
    </message>
    <message>
        <source>Top_Align</source>
        <translation>上对齐</translation>
    </message>
    <message>
        <source>上对齐
Top Align</source>
        <translation>上对齐
Top Align</translation>
    </message>
    <message>
        <source>Bottom_Align</source>
        <translation>下对齐</translation>
    </message>
    <message>
        <source>下对齐
Bottom Align</source>
        <translation>下对齐
Bottom Align</translation>
    </message>
    <message>
        <source>Width_Align</source>
        <translation>等宽</translation>
    </message>
    <message>
        <source>等宽
Width Align</source>
        <translation>等宽
Width Align</translation>
    </message>
    <message>
        <source>Height_Align</source>
        <translation>等高</translation>
    </message>
    <message>
        <source>等高
Height Align</source>
        <translation>等高
Height Align</translation>
    </message>
    <message>
        <source>Shape_Align</source>
        <translation>等宽高</translation>
    </message>
    <message>
        <source>等宽高
Shape Consistent</source>
        <translation>等宽高
Shape Consistent</translation>
    </message>
    <message>
        <source>Level_layout</source>
        <translation>水平等距</translation>
    </message>
    <message>
        <source>水平等距
Horizontal Equidistance</source>
        <translation>水平等距
Horizontal Equidistance</translation>
    </message>
    <message>
        <source>Vertical_layout</source>
        <translation>垂直等距</translation>
    </message>
    <message>
        <source>垂直等距
Vertical Equidistance</source>
        <translation>垂直等距
Vertical Equidistance</translation>
    </message>
    <message>
        <source>Zoomin</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>放大
Zoom in</source>
        <translation>放大
Zoom in</translation>
    </message>
    <message>
        <source>Zoomout</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>缩小
Zoom out</source>
        <translation>缩小
Zoom out</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始大小</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Widget Paste</source>
        <translation>控件粘贴</translation>
    </message>
    <message>
        <source>H-Equidistant</source>
        <translation>水平等距</translation>
    </message>
    <message>
        <source>水平等距
H-Equidistant</source>
        <translation>水平等距
H-Equidistant</translation>
    </message>
    <message>
        <source>Widget Clone</source>
        <translation>控件克隆</translation>
    </message>
    <message>
        <source>Left Align</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Width Align</source>
        <translation>等宽</translation>
    </message>
    <message>
        <source>Right Align</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Shape Align</source>
        <translation>等宽高</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Widget Copy</source>
        <translation>控件拷贝</translation>
    </message>
    <message>
        <source>控件拷贝
Widget Copy</source>
        <translation>控件拷贝
Widget Copy</translation>
    </message>
    <message>
        <source>V-Equidistant</source>
        <translation>垂直等距</translation>
    </message>
    <message>
        <source>垂直等距
V-Equidistant</source>
        <translation>垂直等距
V-Equidistant</translation>
    </message>
    <message>
        <source>Top Align</source>
        <translation>上对齐</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Height Align</source>
        <translation>等高</translation>
    </message>
    <message>
        <source>Bottom Align</source>
        <translation>下对齐</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>ToolBar-Text</source>
        <translation>工具栏文字</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>自动保存</translation>
    </message>
    <message>
        <source>  Ready...</source>
        <translation>  就绪...</translation>
    </message>
    <message>
        <source>  Ready to make a new button</source>
        <translation>  准备新建按键</translation>
    </message>
    <message>
        <source>  Ready to make a new number</source>
        <translation>  准备新建字库数字</translation>
    </message>
    <message>
        <source>  Ready to make a new clock</source>
        <translation>  准备新建模拟时钟</translation>
    </message>
    <message>
        <source>  Ready to make a new Gif</source>
        <translation>  准备新建动图</translation>
    </message>
    <message>
        <source>  Ready to make a new Slider</source>
        <translation>  准备新建滑条</translation>
    </message>
    <message>
        <source>  Ready to make a new pngNumber</source>
        <translation>  准备新建图片数字</translation>
    </message>
    <message>
        <source>  Ready to make a new RTC</source>
        <translation>  准备新建数字时钟</translation>
    </message>
    <message>
        <source>  Ready to make a new QRCode</source>
        <translation>  准备新建二维码</translation>
    </message>
    <message>
        <source>  Ready to make a new Progress</source>
        <translation>  准备新建进度条</translation>
    </message>
    <message>
        <source>  Ready to make a new Wav</source>
        <translation>  准备新建音频播放</translation>
    </message>
    <message>
        <source>  Ready to make a new VarAdjust</source>
        <translation>  准备新建变量调节</translation>
    </message>
    <message>
        <source>  Ready to make a new Keypad</source>
        <translation>  准备新建数字键盘</translation>
    </message>
    <message>
        <source>  Ready to make a new KBkey</source>
        <translation>  准备新建键盘按键</translation>
    </message>
    <message>
        <source>  Ready to make a new Icon</source>
        <translation>  准备新建小图标</translation>
    </message>
    <message>
        <source>  Ready to make a new bitIcon</source>
        <translation>  准备新建位元状态</translation>
    </message>
    <message>
        <source>  Ready to make a new RingTouch</source>
        <translation>  准备新建环形触摸</translation>
    </message>
    <message>
        <source>  Ready to make a new RingProgress</source>
        <translation>  准备新建环形进度条</translation>
    </message>
    <message>
        <source>  Ready to make a new Label</source>
        <translation>  准备新建字符串</translation>
    </message>
    <message>
        <source>  Ready to make a new TextRoll</source>
        <translation>  准备新建滚动文字</translation>
    </message>
    <message>
        <source>  Ready to make a new SlideMenu</source>
        <translation>  准备新建滑动菜单</translation>
    </message>
    <message>
        <source>  Ready to make a new EN_KeyBoard</source>
        <translation>  准备新建英文键盘</translation>
    </message>
    <message>
        <source>  Ready to make a new CN_KeyBoard</source>
        <translation>  准备新建中文键盘</translation>
    </message>
    <message>
        <source>  Ready to make a new BatchVar</source>
        <translation>  准备新建多变量操作</translation>
    </message>
    <message>
        <source>  Ready to make a new Curve</source>
        <translation>  准备新建曲线</translation>
    </message>
    <message>
        <source>  Ready to make a new PopupBox</source>
        <translation>  准备新建弹出窗体</translation>
    </message>
    <message>
        <source>  Ready to make a new Encoder</source>
        <translation>  准备新建编码器</translation>
    </message>
    <message>
        <source>  Ready to make a new UI_Timer</source>
        <translation>  准备新建计时器</translation>
    </message>
    <message>
        <source>  Ready to make a new UI_Camera</source>
        <translation>  准备新建摄像头</translation>
    </message>
    <message>
        <source>  Ready to make a new UI_Video</source>
        <translation>  准备新建视频</translation>
    </message>
    <message>
        <source>  Ready to make a new autoVar</source>
        <translation>  准备新建自动变量</translation>
    </message>
    <message>
        <source>  Ready to make a new needle</source>
        <translation>  准备新建指针</translation>
    </message>
    <message>
        <source>  Ready to make a new Static text</source>
        <translation>  准备新建静态文本</translation>
    </message>
    <message>
        <source>  Ready to make a new slmenuPro</source>
        <translation>  准备新建滑动选单</translation>
    </message>
</context>
</TS>
