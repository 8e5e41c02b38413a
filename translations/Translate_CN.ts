<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdjustDialogForm</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
        <translation>宽: </translation>
    </message>
    <message>
        <source>H: </source>
        <translation>高: </translation>
    </message>
    <message>
        <source>Cen-X: </source>
        <translation>中心X: </translation>
    </message>
    <message>
        <source>Cen-Y: </source>
        <translation>中心Y: </translation>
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
        <translation>确定</translation>
    </message>
    <message>
        <source>Canncel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Static Text Settings</source>
        <translation>静态文本设置</translation>
    </message>
    <message>
        <source>Constant Num</source>
        <translation>常量编号</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字库</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Do you need to save ?</source>
        <translation>是否需要保存？</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DialogList</name>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Please select the control mode before setting para</source>
        <translation>请先选择控制模式再设置参数</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>提示</translation>
    </message>
    <message>
        <source> takes </source>
        <translation> 的取值范围: </translation>
    </message>
    <message>
        <source>; the value stays </source>
        <translation>；保持原值 </translation>
    </message>
</context>
<context>
    <name>DialogModbus</name>
    <message>
        <source>Modbus</source>
        <translation>Modbus指令表</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>控制器</translation>
    </message>
    <message>
        <source>Pelmora</source>
        <translation>Pelmora</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>功能码</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>寄存器</translation>
    </message>
    <message>
        <source>WriteAddr</source>
        <translation>写入地址</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>重复次数</translation>
    </message>
    <message>
        <source>Response(ms)</source>
        <translation>响应时间(ms)</translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Fail to open this file</source>
        <translation>无法打开此文件</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Select command txt files</source>
        <translation>选择指令列表文件</translation>
    </message>
    <message>
        <source>file(*.list)</source>
        <translation>文件(*.list)</translation>
    </message>
    <message>
        <source>Save command txt files</source>
        <translation>保存指令列表文件</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>There are nothing to save</source>
        <translation>没有可保存的内容</translation>
    </message>
    <message>
        <source>A description cannot hold &quot;;&quot;.</source>
        <translation>描述中不能含有 &quot;;&quot;。</translation>
    </message>
    <message>
        <source>A command cell cannot hold &quot;,&quot; or &quot;;&quot;.</source>
        <translation>指令单元格中不能含有 &quot;,&quot; 或 &quot;;&quot;。</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Do you need to save command.list?</source>
        <translation>是否需要保存 command.list？</translation>
    </message>
    <message>
        <source>The file holds more than %1 commands: it is not loaded</source>
        <translation>文件中的命令超过 %1 条：未加载</translation>
    </message>
</context>
<context>
    <name>DialogProjectSetting</name>
    <message>
        <source>Project Settings</source>
        <translation>工程设置</translation>
    </message>
    <message>
        <source>General</source>
        <translation>基础设置</translation>
    </message>
    <message>
        <source>MCU Type</source>
        <translation>芯片型号</translation>
    </message>
    <message>
        <source>Flash Type</source>
        <translation>Flash 类型</translation>
    </message>
    <message>
        <source>Flash Size</source>
        <translation>Flash 空间大小</translation>
    </message>
    <message>
        <source>Rotate </source>
        <translation>旋转角度</translation>
    </message>
    <message>
        <source>Num of Language</source>
        <translation>语言数量</translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation>背光</translation>
    </message>
    <message>
        <source>Auto Dimming</source>
        <translation>自动背光</translation>
    </message>
    <message>
        <source>Normal(10~63)</source>
        <translation>工作亮度 (10~63)</translation>
    </message>
    <message>
        <source>Hold time(S)</source>
        <translation>进入待机时间 (秒)</translation>
    </message>
    <message>
        <source>Sleep(0~63)</source>
        <translation>待机亮度 (0~63)</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用程序设置</translation>
    </message>
    <message>
        <source>RGB Format</source>
        <translation>图片数据格式</translation>
    </message>
    <message>
        <source>Startup Page</source>
        <translation>开机页面</translation>
    </message>
    <message>
        <source>Needle data type</source>
        <translation>指针图片格式</translation>
    </message>
    <message>
        <source>Gesture data</source>
        <translation>滑动判断距离</translation>
    </message>
    <message>
        <source>Volume (0~16)</source>
        <translation>初始音量 (0~16)</translation>
    </message>
    <message>
        <source>Key with beep</source>
        <translation>蜂鸣器使能</translation>
    </message>
    <message>
        <source>Initialize variable</source>
        <translation>变量初始化</translation>
    </message>
    <message>
        <source>With GBKCode</source>
        <translation>GBK编码添加</translation>
    </message>
    <message>
        <source>aRGB Png</source>
        <translation>aRGB Png</translation>
    </message>
    <message>
        <source>Page Image Zip</source>
        <translation>页面底图压缩</translation>
    </message>
    <message>
        <source>Byte Swap </source>
        <translation>大端模式(高位在前)</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>通信参数设置</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>校验方式</translation>
    </message>
    <message>
        <source>No reply</source>
        <translation>通信无返回值</translation>
    </message>
    <message>
        <source>No CRC padding</source>
        <translation>CRC校验禁用</translation>
    </message>
    <message>
        <source>User defined CMD header</source>
        <translation>用户自定义窗口通讯帧头</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>Master mode</source>
        <translation>主机模式</translation>
    </message>
    <message>
        <source>Device Addr</source>
        <translation>设备地址</translation>
    </message>
    <message>
        <source>Device Num</source>
        <translation>设备数量</translation>
    </message>
    <message>
        <source>User Information</source>
        <translation>用户信息</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>用户ID</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>软件版本</translation>
    </message>
    <message>
        <source>TFT panel</source>
        <translation>TFT设置</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>像素</translation>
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
        <translation>垂直</translation>
    </message>
    <message>
        <source>Signal polarity</source>
        <translation>信号极性</translation>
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
        <translation>供应商信息</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Modifying the resolution may cause the page to be distorted, are you sure to modify it?</source>
        <translation>修改分辨率可能导致页面变形，确定要修改吗？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The panel size %1 x %2 is not taken: each side is 1 to %3 pixels. It stays %4 x %5.</source>
        <translation>面板尺寸 %1 x %2 未被采用：每边应为 1 到 %3 像素。保持为 %4 x %5。</translation>
    </message>
</context>
<context>
    <name>DialogWdgVar</name>
    <message>
        <source>Paste Auto Address: </source>
        <translation>控件拷贝自动分配地址: </translation>
    </message>
    <message>
        <source>New WriteAddr:</source>
        <translation>自动分配起始地址:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Dialogmaterialaddr</name>
    <message>
        <source>OTA Update Addr Setting</source>
        <translation>OTA升级地址设置</translation>
    </message>
    <message>
        <source>OTA Update Addr</source>
        <translation>OTA升级地址</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字库</translation>
    </message>
    <message>
        <source>Start Addr</source>
        <translation>起始地址</translation>
    </message>
    <message>
        <source>Current Material Length</source>
        <translation>当前素材大小</translation>
    </message>
    <message>
        <source>Reserved Length</source>
        <translation>预留大小</translation>
    </message>
    <message>
        <source>MultiLanguage</source>
        <translation>多语言</translation>
    </message>
    <message>
        <source>WAV</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>动图</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>小图标</translation>
    </message>
    <message>
        <source>Static Text</source>
        <translation>静态文本</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Fail to create </source>
        <translation>无法创建 </translation>
    </message>
</context>
<context>
    <name>LanguageTextEditor</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Canncel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>WriteAddr</source>
        <translation>变量地址</translation>
    </message>
    <message>
        <source>WordLength</source>
        <translation>字长</translation>
    </message>
    <message>
        <source>defaultLanguage</source>
        <translation>默认语言</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>LanguageTextEditor Page</source>
        <translation>多语言文本编辑 页面</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Do you need to save to the project?</source>
        <translation>是否需要保存到工程？</translation>
    </message>
</context>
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
        <translation>警告</translation>
    </message>
    <message>
        <source>Pelmora_Flash.bin is over spi flash!</source>
        <translation>Pelmora_Flash.bin 超出了 SPI Flash 容量！</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Pelmora_Flash.bin is ready!</source>
        <translation>Pelmora_Flash.bin 已生成！</translation>
    </message>
    <message>
        <source>Pelmora_Flash.bin was not made:</source>
        <translation>Pelmora_Flash.bin 未生成：</translation>
    </message>
    <message>
        <source>Too much fontxx.bin in the FontBin folder</source>
        <translation>FontBin 文件夹中的 fontxx.bin 字库过多</translation>
    </message>
    <message>
        <source>There aren&apos;t any page to bin!</source>
        <translation>没有可编译的页面！</translation>
    </message>
    <message>
        <source>设计界面: 100%  </source>
        <translation>设计界面: 100%  </translation>
    </message>
    <message>
        <source>UI Page: 100%  </source>
        <translation>设计界面: 100%  </translation>
    </message>
    <message>
        <source>No project to clean</source>
        <translation>没有可清除的工程</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Can&apos;t paste </source>
        <translation>无法粘贴 </translation>
    </message>
    <message>
        <source>Can&apos;t clone </source>
        <translation>无法克隆 </translation>
    </message>
    <message>
        <source>Please select one reference widget</source>
        <translation>请选择一个参考控件</translation>
    </message>
    <message>
        <source>Only one reference widget is allowed.Please select one reference widget first</source>
        <translation>只能有一个参考控件，请先选择一个参考控件</translation>
    </message>
    <message>
        <source>Please choose one reference widget first!</source>
        <translation>请先选择一个参考控件！</translation>
    </message>
    <message>
        <source> is inactive,but </source>
        <translation> 未激活，当前为 </translation>
    </message>
    <message>
        <source>The focus is out of the effective range</source>
        <translation>焦点超出了有效范围</translation>
    </message>
    <message>
        <source>Do you want to clean the page?</source>
        <translation>是否清空该页面？</translation>
    </message>
    <message>
        <source>Do you want to delete the page?</source>
        <translation>是否删除该页面？</translation>
    </message>
    <message>
        <source>Save the current uiprj?</source>
        <translation>是否保存当前工程？</translation>
    </message>
    <message>
        <source>Select uiprj files</source>
        <translation>选择工程文件</translation>
    </message>
    <message>
        <source>This is illegal uiprj</source>
        <translation>这不是有效的工程文件</translation>
    </message>
    <message>
        <source>Last abnormal exit, need to restore the last state?</source>
        <translation>上次异常退出，是否恢复到上次的状态？</translation>
    </message>
    <message>
        <source>Select Image files</source>
        <translation>选择图片文件</translation>
    </message>
    <message>
        <source>file(*.jpg *jpgbin *jpeg *bmp *.png)</source>
        <translation>文件(*.jpg *jpgbin *jpeg *bmp *.png)</translation>
    </message>
    <message>
        <source>TFT_XSIZE or TFT_YSIZE is zero!</source>
        <translation>TFT_XSIZE 或 TFT_YSIZE 为零！</translation>
    </message>
    <message>
        <source>Select a picture</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>file(*.jpg *jpeg *bmp *.png)</source>
        <translation>文件(*.jpg *jpeg *bmp *.png)</translation>
    </message>
    <message>
        <source>Please select the widgets</source>
        <translation>请先选择控件</translation>
    </message>
    <message>
        <source>New autoVar id is over the maximum</source>
        <translation>新建自动变量的编号超出最大值</translation>
    </message>
    <message>
        <source>New batVar id is over the maximum</source>
        <translation>新建多变量操作的编号超出最大值</translation>
    </message>
    <message>
        <source>New Icon id is over the maximum</source>
        <translation>新建小图标的编号超出最大值</translation>
    </message>
    <message>
        <source>New Button id is over the maximum</source>
        <translation>新建按键的编号超出最大值</translation>
    </message>
    <message>
        <source>New camera id is over the maximum</source>
        <translation>新建摄像头的编号超出最大值</translation>
    </message>
    <message>
        <source>New Clock id is over the maximum</source>
        <translation>新建模拟时钟的编号超出最大值</translation>
    </message>
    <message>
        <source>New CN_KB id is over the maximum</source>
        <translation>新建中文键盘的编号超出最大值</translation>
    </message>
    <message>
        <source>New Curve id is over the maximum</source>
        <translation>新建曲线的编号超出最大值</translation>
    </message>
    <message>
        <source>New Encoder id is over the maximum</source>
        <translation>新建编码器的编号超出最大值</translation>
    </message>
    <message>
        <source>New EN_KB id is over the maximum</source>
        <translation>新建英文键盘的编号超出最大值</translation>
    </message>
    <message>
        <source>New Gif id is over the maximum</source>
        <translation>新建动图的编号超出最大值</translation>
    </message>
    <message>
        <source>New KBkey id is over the maximum</source>
        <translation>新建键盘按键的编号超出最大值</translation>
    </message>
    <message>
        <source>New Keypad id is over the maximum</source>
        <translation>新建数字键盘的编号超出最大值</translation>
    </message>
    <message>
        <source>New Label id is over the maximum</source>
        <translation>新建字符串的编号超出最大值</translation>
    </message>
    <message>
        <source>New needle id is over the maximum</source>
        <translation>新建指针的编号超出最大值</translation>
    </message>
    <message>
        <source>New Number id is over the maximum</source>
        <translation>新建字库数字的编号超出最大值</translation>
    </message>
    <message>
        <source>New pngNumber id is over the maximum</source>
        <translation>新建图片数字的编号超出最大值</translation>
    </message>
    <message>
        <source>New PopBox id is over the maximum</source>
        <translation>新建弹出窗体的编号超出最大值</translation>
    </message>
    <message>
        <source>New Progress id is over the maximum</source>
        <translation>新建进度条的编号超出最大值</translation>
    </message>
    <message>
        <source>New QRCode id is over the maximum</source>
        <translation>新建二维码的编号超出最大值</translation>
    </message>
    <message>
        <source>New rProgress id is over the maximum</source>
        <translation>新建环形进度条的编号超出最大值</translation>
    </message>
    <message>
        <source>New RTC id is over the maximum</source>
        <translation>新建数字时钟的编号超出最大值</translation>
    </message>
    <message>
        <source>New RTouch id is over the maximum</source>
        <translation>新建环形触摸的编号超出最大值</translation>
    </message>
    <message>
        <source>New SlMenu id is over the maximum</source>
        <translation>新建滑动菜单的编号超出最大值</translation>
    </message>
    <message>
        <source>New Slider id is over the maximum</source>
        <translation>新建滑条的编号超出最大值</translation>
    </message>
    <message>
        <source>New Textroll id is over the maximum</source>
        <translation>新建滚动文字的编号超出最大值</translation>
    </message>
    <message>
        <source>New UITimer id is over the maximum</source>
        <translation>新建计时器的编号超出最大值</translation>
    </message>
    <message>
        <source>New varAdj id is over the maximum</source>
        <translation>新建变量调节的编号超出最大值</translation>
    </message>
    <message>
        <source>New Wav id is over the maximum</source>
        <translation>新建音频播放的编号超出最大值</translation>
    </message>
    <message>
        <source>NewPage</source>
        <translation>新建页面</translation>
    </message>
    <message>
        <source>ClonePage</source>
        <translation>克隆页面</translation>
    </message>
    <message>
        <source>CleanPage</source>
        <translation>清空页面</translation>
    </message>
    <message>
        <source>DeletePage</source>
        <translation>删除页面</translation>
    </message>
    <message>
        <source>No project to check</source>
        <translation>没有可检查的工程</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>There aren&apos;t any page to bin!</source>
        <translation>没有可编译的页面！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Clean project - Done</source>
        <translation>清除工程 - 完成</translation>
    </message>
    <message>
        <source>Clean project - these files could not be removed:</source>
        <translation>清除工程 - 以下文件无法删除：</translation>
    </message>
    <message>
        <source>Warning: the widgets use every variable word below 0x7000; new widgets start at 0x0000 and need their addresses set by hand</source>
        <translation>警告：控件已用尽 0x7000 以下的全部变量地址，新控件从 0x0000 开始，需要手动设置变量地址</translation>
    </message>
    <message>
        <source>A value cannot contain &quot;,&quot; or &quot;;&quot;: the old value is kept.</source>
        <translation>数值中不能含有 &quot;,&quot; 或 &quot;;&quot;，保留原值。</translation>
    </message>
    <message>
        <source>Fail to open this file</source>
        <translation>无法打开此文件</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>This is illegal uiprj</source>
        <translation>这不是有效的工程文件</translation>
    </message>
    <message>
        <source>A page name or page link cannot contain &quot;,&quot; or &quot;;&quot;.</source>
        <translation>页面名称或页面链接中不能含有 &quot;,&quot; 或 &quot;;&quot;。</translation>
    </message>
    <message>
        <source>The slide area cannot be negative.</source>
        <translation>滑动区域不能为负数。</translation>
    </message>
    <message>
        <source>Error page ID </source>
        <translation>错误的页面ID </translation>
    </message>
    <message>
        <source>from :</source>
        <translation>来自 :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save uiprj files</source>
        <translation>保存工程文件</translation>
    </message>
    <message>
        <source>Save the current uiprj?</source>
        <translation>是否保存当前工程？</translation>
    </message>
    <message>
        <source>Do you want to quit?</source>
        <translation>是否退出？</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Quit</source>
        <translation>保存并退出</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Fail to create </source>
        <translation>无法创建 </translation>
    </message>
    <message>
        <source>Start page from uiprj ini file is over than the max page id</source>
        <translation>工程配置文件中的开机页面超出了最大页面ID</translation>
    </message>
    <message>
        <source>A name or file name cannot contain &quot;,&quot; or &quot;;&quot;.</source>
        <translation>名称或文件名中不能含有 &quot;,&quot; 或 &quot;;&quot;。</translation>
    </message>
    <message>
        <source>The lastIcon ID must be larger than the firstIcon ID.</source>
        <translation>lastIcon 的编号必须大于 firstIcon 的编号。</translation>
    </message>
    <message>
        <source>这不是GBK字库</source>
        <translation>这不是GBK字库</translation>
    </message>
    <message>
        <source>Select a picture</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>Select a Wav</source>
        <translation>选择音频文件</translation>
    </message>
    <message>
        <source>file(*.jpg *jpeg *bmp *.png)</source>
        <translation>文件(*.jpg *jpeg *bmp *.png)</translation>
    </message>
    <message>
        <source>file(*.gif)</source>
        <translation>文件(*.gif)</translation>
    </message>
    <message>
        <source>file(*.mp4 *.avi)</source>
        <translation>文件(*.mp4 *.avi)</translation>
    </message>
    <message>
        <source>file(*mp3)</source>
        <translation>文件(*mp3)</translation>
    </message>
    <message>
        <source>file(*.bin)</source>
        <translation>文件(*.bin)</translation>
    </message>
</context>
</TS>
